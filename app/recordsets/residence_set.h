#pragma once
// One client's residence and domicile answers for one year: a row of [Residence].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelResidenceSet : public CBrelDaoRecordset {
 public:
  explicit CBrelResidenceSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG lClientID;
  short nYear;
  std::string sCountryOfNationality;
  std::string sCountryOfResidence;
  COleDateTime dtArrival;
  COleDateTime dtDeparture;
  BOOL bDualResident;
  BOOL bNotResidentUKThisYear;
  BOOL bResidentUKPriorYear;
  BOOL bNotOrdinarilyResidentUKThisYear;
  BOOL bOrdinarilyResidentPriorYear;
  BOOL bClaimPersonalAllowance;
  short nDaysSpentUKThisYear;
  short nDaysSpentUKBetween;
  BOOL bClaimSplitYear;
  short nIntendsToLiveOutsideUK;
  short nIntendedToStay3Years;
  BOOL bNotDomiciledInUK;
  BOOL bSubmittedFullFacts;
  short nRelevantChangeDuringYear;
  std::string sCountryOfDualResidence;
  BOOL bAlsoResidentPriorYear;
  BOOL bClaimDTR;
  COleCurrency cAmountDTR;
  std::string mTaxReturnNotes;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  int Box9_11;
  short Box9_1;
  short Box9_5;
  short Box9_6;
  short Box9_7;
  short Box9_10;
  int Box4_23;
  int Box4_24;
  COleCurrency Box4_25;
  int Box9_3;
  int Box9_12;
  int Box9_17;
  int Box9_19;
  int Box9_22;
  int Box9_27;
  int Box9_29;
  int Box9_33;
  int Flag5826;
};
