#pragma once
// One trade or profession, TYPE its type code: a row of [Trade].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelTradeSet : public CBrelDaoRecordset {
 public:
  explicit CBrelTradeSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string NAME;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  LONG OrderingNo;
  COleCurrency TURNOVER;
  COleCurrency PROFIT;
  COleCurrency TOTLPROFIT;
  std::string ADDRESS;
  std::string Postcode;
  std::string TYPE;
  BOOL DetailsHaveChanged;
  COleDateTime SOURCESTART;
  COleDateTime SOURCEEND;
  BOOL DiscloseAvoidance;
  COleDateTime BasisPeriodBegins;
  COleDateTime BasisPeriodEnds;
  BOOL SpecialTrade;
  COleCurrency BasisPeriod;
  COleCurrency FarmersAveraging;
  COleCurrency OverlapBFWD;
  COleCurrency OverlapCFWD;
  COleCurrency OverlapUsed;
  COleCurrency LossCFWD;
  COleCurrency LossBFWD;
  COleCurrency LossOtherIncThisYear;
  COleCurrency LossOtherIncBackYear1;
  COleCurrency EnterpriseAllow;
  COleCurrency DeductionsByContractors;
  COleCurrency cTaxDeduction;
  std::string TaxReturnNotes;
  std::string EstimateNotes;
  COleCurrency cCOBChargeableThisYear;
  COleCurrency cCOBAdjustmentOnChangeOfBasis;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleCurrency Box3_26;
  COleCurrency Box3_49;
  COleCurrency Box3_64;
  COleCurrency Box3_65;
  COleCurrency Box3_72;
  COleCurrency Box3_22;
  int Box3_22A;
  COleCurrency Box3_23;
  int Box3_93;
  COleCurrency Box3_76;
  COleCurrency Box3_83;
  COleCurrency Box3_84;
  COleCurrency Box3_89;
  COleCurrency Box3_90;
  COleCurrency Box3_92;
  COleCurrency Box3_105;
  COleCurrency Box3_109;
  COleCurrency Box3_110;
  COleCurrency Box3_115;
  std::string Field9283;
};
