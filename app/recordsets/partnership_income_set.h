/*
 * Keeps one partner's figures for a year as plain public members and declares no method beyond the
 * constructor, so changing one figure updates none of the others. The first group mirrors the
 * columns; the second, mostly Box4_ amounts, exists only in the object. A value passes between the
 * groups only when code outside this class definition copies it.
 */
#pragma once
// One client's share of a partnership's income for one year: a row of
// [PartnershipIncome].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelPartnershipIncomeSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPartnershipIncomeSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleDateTime TI_BasisStart;
  COleDateTime TI_BasisEnd;
  // PL_Clientid comes before PL_PClientid here, the reverse of CBrelForeignSet and CBrelIncomeSet.
  // Both are LONG, so mixing them up gives no compile error.
  LONG PL_Clientid;
  LONG PL_PClientid;
  COleCurrency TI_ProfitLoss;
  COleCurrency TI_ProfitLossAdj;
  COleCurrency TI_FarmAveAdj;
  COleCurrency TI_OtherAmounts;
  COleCurrency OLR_TradingBroughtForward;
  COleCurrency OLR_TradingUtilised;
  // A stored amount of its own: the class declares nothing that works it out from the two members
  // above.
  COleCurrency OLR_TradingCarriedForward;
  // A second basis period, held apart from TI_BasisStart and TI_BasisEnd.
  COleDateTime US_BasisStart;
  COleDateTime US_BasisEnd;
  COleCurrency US_UKOverlapRelief;
  COleCurrency US_UKOtherAdj;
  COleCurrency US_FrgnOverlapRelief;
  COleCurrency US_FrgnOtherAdj;
  COleCurrency PI_ProfitLoss;
  COleCurrency PI_ProfitLossAdj;
  COleCurrency PI_LossBFWD;
  COleCurrency PI_LossFHL;
  COleCurrency PI_LossSetOthIncThisYear;
  COleCurrency PI_LossSetUKPropRent;
  COleCurrency OLR_UntaxedBroughtForward;
  COleCurrency OLR_UntaxedUtilised;
  // TI_ members resume here after the PI_ and OLR_ ones, because the list follows the binding
  // order and not the prefix; keep that order when adding a member.
  COleCurrency TI_SC60Share;
  COleCurrency TI_TaxDeducted;
  std::string TaxReturnNotes;
  COleCurrency TI_LossBFWD;
  COleCurrency TI_SetOthIncProfitThisYear;
  COleCurrency TI_SetOthIncProfitPriorYear1;
  COleCurrency UO_FrgnShareProfitLoss;
  COleCurrency UO_FrgnOtherAdjustment;
  COleCurrency UO_FrgnLossBFWD;
  COleCurrency UO_UKOtherAdjustment;
  COleCurrency UO_UKLossBFWD;
  COleCurrency UO_AccruedIncome;
  COleCurrency cCOBAdjustmentOnChangeOfBasis;
  COleCurrency cCOBChargeableThisYear;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleCurrency Box4_57B;
  COleCurrency Box4_13;
  COleCurrency Box4_14;
  COleCurrency Box4_17;
  COleCurrency Box4_19;
  COleCurrency Box4_20;
  COleCurrency Box4_22;
  COleCurrency Box4_28;
  COleCurrency Box4_30;
  COleCurrency Box4_31;
  COleCurrency Box4_33;
  COleCurrency Box4_34;
  COleCurrency Box4_35;
  COleCurrency Box4_36;
  COleCurrency Box4_37;
  COleCurrency Box4_38;
  COleCurrency Box4_39;
  COleCurrency Box4_41;
  COleCurrency Box4_42;
  COleCurrency Box4_43;
  COleCurrency Box4_44;
  COleCurrency Box4_45;
  COleCurrency Box4_46;
  COleCurrency Box4_48;
  COleCurrency Box4_49;
  COleCurrency Box4_50;
  COleCurrency Box4_51;
  COleCurrency Box4_52;
  COleCurrency Box4_53;
  COleCurrency Box4_54;
  COleCurrency Box4_58;
  COleCurrency Box4_59;
  COleCurrency Box4_62;
  COleCurrency Box4_66;
  COleCurrency Box4_67;
  // Box4_68A to Box4_70A are separate from Box4_68 to Box4_70 below and have the same type, so a
  // dropped suffix still compiles.
  COleCurrency Box4_68A;
  COleCurrency Box4_69A;
  COleCurrency Box4_70A;
  COleCurrency Box4_68;
  COleCurrency Box4_69;
  COleCurrency Box4_70;
  COleCurrency Box4_71;
  COleCurrency Box4_72;
  COleCurrency Box4_73;
  COleCurrency Box4_74;
  COleCurrency Box4_76;
  COleCurrency Box4_77;
  COleCurrency Box4_78;
  // The FieldN members mix types: 9077 and 9080 are int, 9078, 9081 and 9082 are amounts, and 9186
  // is text.
  int Field9077;
  COleCurrency Field9078;
  int Field9080;
  COleCurrency Field9081;
  COleCurrency Field9082;
  std::string Field9186;
};
