#pragma once
// One client's allowance claims for one year: a row of [PersonalAllowances].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelPersonalSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPersonalSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string AuthName;
  std::string MCATransferType;
  std::string ChildName;
  std::string University;
  BOOL ChildLivesWC;
  COleDateTime ChildDOB;
  BOOL ClaimAPA;
  BOOL ClaimMCAAPA;
  std::string OthClaiment;
  std::string OthClaimentAddr;
  std::string OthClaimentPostcode;
  COleCurrency AllowClaimed;
  short DaysChRes;
  short DayChResOt;
  COleCurrency BPRToSpouse;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
};
