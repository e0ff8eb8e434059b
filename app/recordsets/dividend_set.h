#pragma once
// One dividend of a shareholding: a row of [Dividend]. ID is a member of its own that
// holds the shareholding's key, so UpdateWithKeyRetry stores it as it is; ITERNO
// numbers the holding's dividends.

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelDividendSet : public CBrelDaoRecordset {
 public:
  explicit CBrelDividendSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG ID;
  COleCurrency VALUE;
  COleCurrency TAXCREDIT;
  LONG ITERNO;
  COleDateTime DATE;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  // TypeCode is the kind of entry the row is, as the consumer mapping names it.
  std::string TypeCode;
  std::string Field8208;
};
