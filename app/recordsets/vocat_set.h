#pragma once
// One payment to an organisation: a row of [Vocation].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelVocatSet : public CBrelDaoRecordset {
 public:
  explicit CBrelVocatSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string ORGNAME;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency NETPAID;
  LONG OrderingNo;
};
