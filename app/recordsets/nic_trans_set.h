#pragma once
// One national-insurance contribution entry: a row of [NICTrans].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelNICTransSet : public CBrelDaoRecordset {
 public:
  explicit CBrelNICTransSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  COleCurrency AMOUNT;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  std::string TYPE;
  std::string DESCRIPTN;
};
