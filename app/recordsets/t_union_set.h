#pragma once
// One premium: a row of [TUnion].

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelTUnionSet : public CBrelDaoRecordset {
 public:
  explicit CBrelTUnionSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency PREMIUM;
  LONG OrderingNo;
};
