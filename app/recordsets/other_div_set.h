#pragma once
// One dividend of an other shareholding, foreign dividends included: a row of
// [OtherDiv]. ID is a member of its own that holds the shareholding's key, so
// UpdateWithKeyRetry stores it as it is; ITERNO numbers the holding's dividends.

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelOtherDivSet : public CBrelDaoRecordset {
 public:
  explicit CBrelOtherDivSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG ID;
  COleCurrency VALUE;
  COleCurrency TAXCREDIT;
  COleCurrency FTAXCREDIT;
  LONG ITERNO;
  COleDateTime DATE;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  // TypeCode is the kind of entry the row is, as the consumer mapping names it.
  std::string Box6_1A_1;
  std::string TypeCode;
  std::string Field8143;
  COleCurrency Box6_1A_6;
  int Box6_1A_2;
  int Box6_1A_7;
};
