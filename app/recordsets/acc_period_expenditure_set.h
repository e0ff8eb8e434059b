#pragma once
// One expense line of an accounting period, Type its expense code: a row of
// [AccPeriodExpenditure].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelAccPeriodExpenditureSet : public CBrelDaoRecordset {
 public:
  explicit CBrelAccPeriodExpenditureSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG TRADEID;
  COleCurrency Allowed;
  COleCurrency Disallowed;
  std::string Type;
};
