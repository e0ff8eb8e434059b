#pragma once
// A client and a year: a row of [TaxFormBotch].

#include "app/recordsets/brel_dao_recordset.h"

class CBrelTaxFormBotchSet : public CBrelDaoRecordset {
 public:
  explicit CBrelTaxFormBotchSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  short nYear;
  LONG lClientID;
};
