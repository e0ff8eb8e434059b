#pragma once
// One plan: a row of [Plan].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelPlanSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPlanSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string NAME;
  std::string MembershipNo;
  std::string CONTRACTNO;
  std::string TYPE;
  std::string STATUS;
  LONG OrderingNo;
  COleCurrency NOWGROSS;
  COleCurrency ALLOWABLE;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
};
