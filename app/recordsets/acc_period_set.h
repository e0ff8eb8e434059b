#pragma once
// The accounting period of one trade, linked by TRADEID: a row of [AccPeriod].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelAccPeriodSet : public CBrelDaoRecordset {
 public:
  explicit CBrelAccPeriodSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  // The Part2 members bind the same columns as their namesakes: a row read fills
  // both alike. On storing, keep them equal: a new row keeps the first of a pair,
  // a changed row the second.
  LONG TRADEID;
  COleCurrency TURNOVER;
  COleCurrency CapOtherCapAllowClaimed;
  COleCurrency BalOtherCapAllowClaimed;
  COleDateTime FromDate;
  COleDateTime ToDate;
  BOOL DoNotCoverPeriod;
  BOOL AccountingDateChanged;
  BOOL SecondAccountingDateChange;
  std::string DoNotCoverReason;
  BOOL IncludeVAT;
  BOOL VATRegistered;
  BOOL DisclosureExpenses;
  COleCurrency OtherIncome;
  COleCurrency OtherAdjustments;
  COleCurrency DeductFromNetProfit;
  COleCurrency CapMotorCars;
  COleCurrency BalMotorCars;
  COleCurrency CapOtherBusPlantMach;
  COleCurrency BalOtherBusPlantMach;
  COleCurrency CapAgrOrIndustBuildAllow;
  COleCurrency BalAgrOrIndustBuildAllow;
  COleCurrency CapOtherCapAllowClaimedPart2;
  COleCurrency BalOtherCapAllowClaimedPart2;
  COleCurrency AssMachinery;
  COleCurrency AssFixedAssets;
  COleCurrency AssStockAndWork;
  COleCurrency AssDebtors;
  COleCurrency AssBankBalances;
  COleCurrency AssCashInHand;
  COleCurrency TradeCreditorsAccruals;
  COleCurrency LoansOverdrawn;
  COleCurrency OtherLiabilities;
  COleCurrency CapAccBalanceAtStart;
  COleCurrency CapAccNetProfitLoss;
  COleCurrency CapAccCapitalIntroduced;
  COleCurrency CapAccDrawings;
  BOOL DetailsOnLastYearsReturn;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleCurrency Box3_46;
  COleCurrency Box3_30;
  COleCurrency Box3_47;
  COleCurrency Box3_31;
  COleCurrency Box3_48;
  COleCurrency Box3_32;
  COleCurrency Box3_51;
  COleCurrency Box3_33;
  COleCurrency Box3_52;
  COleCurrency Box3_34;
  COleCurrency Box3_53;
  COleCurrency Box3_35;
  COleCurrency Box3_54;
  COleCurrency Box3_36;
  COleCurrency Box3_55;
  COleCurrency Box3_37;
  COleCurrency Box3_56;
  COleCurrency Box3_38;
  COleCurrency Box3_57;
  COleCurrency Box3_39;
  COleCurrency Box3_58;
  COleCurrency Box3_40;
  COleCurrency Box3_59;
  COleCurrency Box3_41;
  COleCurrency Box3_60;
  COleCurrency Box3_42;
  COleCurrency Box3_61;
  COleCurrency Box3_43;
  COleCurrency Box3_62;
  COleCurrency Box3_44;
  COleCurrency Box3_63;
  COleCurrency Box3_45;
  COleCurrency Box3_24;
  COleCurrency Box3_25;
  COleCurrency Box3_70;
  int Box3_27;
  COleCurrency Box3_66;
  COleCurrency Box3_69;
  COleCurrency Box3_73;
  int Field8853;
};
