/*
 * Describes an accounting period row as one constant table, which the base class walks to clear,
 * bind and copy the members. The 38 named entries are exchanged with the database in the order
 * listed; the 40 Working entries after them have no column and live only in memory. Both kinds are
 * cleared by ClearFields and copied by CopyFieldsFrom, while CopyColumnsFrom takes the named ones
 * alone. A plain number or flag left out of the table would stay uninitialised after construction.
 */
#include "app/recordsets/acc_period_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelAccPeriodSet;

// [CapOtherCapAllowClaimed] and [BalOtherCapAllowClaimed] are each bound twice, as entries 3 and 4
// and again as 23 and 24, so 38 bindings cover 36 columns. The base counts and exchanges them with
// the same ColumnRepeats::BindEach setting; DAO needs the count to equal the bindings made. No
// entry binds ID.
constexpr RowMember kMembers[] = {
    Long("[TRADEID]", &Row::TRADEID),
    Currency("[TURNOVER]", &Row::TURNOVER),
    Currency("[CapOtherCapAllowClaimed]", &Row::CapOtherCapAllowClaimed),
    Currency("[BalOtherCapAllowClaimed]", &Row::BalOtherCapAllowClaimed),
    DateTime("[FromDate]", &Row::FromDate),
    DateTime("[ToDate]", &Row::ToDate),
    Bool("[DoNotCoverPeriod]", &Row::DoNotCoverPeriod),
    Bool("[AccountingDateChanged]", &Row::AccountingDateChanged),
    Bool("[SecondAccountingDateChange]", &Row::SecondAccountingDateChange),
    Text("[DoNotCoverReason]", &Row::DoNotCoverReason),
    Bool("[IncludeVAT]", &Row::IncludeVAT),
    Bool("[VATRegistered]", &Row::VATRegistered),
    Bool("[DisclosureExpenses]", &Row::DisclosureExpenses),
    Currency("[OtherIncome]", &Row::OtherIncome),
    Currency("[OtherAdjustments]", &Row::OtherAdjustments),
    Currency("[DeductFromNetProfit]", &Row::DeductFromNetProfit),
    Currency("[CapMotorCars]", &Row::CapMotorCars),
    Currency("[BalMotorCars]", &Row::BalMotorCars),
    Currency("[CapOtherBusPlantMach]", &Row::CapOtherBusPlantMach),
    Currency("[BalOtherBusPlantMach]", &Row::BalOtherBusPlantMach),
    Currency("[CapAgrOrIndustBuildAllow]", &Row::CapAgrOrIndustBuildAllow),
    Currency("[BalAgrOrIndustBuildAllow]", &Row::BalAgrOrIndustBuildAllow),
    Currency("[CapOtherCapAllowClaimed]", &Row::CapOtherCapAllowClaimedPart2),
    Currency("[BalOtherCapAllowClaimed]", &Row::BalOtherCapAllowClaimedPart2),
    Currency("[AssMachinery]", &Row::AssMachinery),
    Currency("[AssFixedAssets]", &Row::AssFixedAssets),
    Currency("[AssStockAndWork]", &Row::AssStockAndWork),
    Currency("[AssDebtors]", &Row::AssDebtors),
    Currency("[AssBankBalances]", &Row::AssBankBalances),
    Currency("[AssCashInHand]", &Row::AssCashInHand),
    Currency("[TradeCreditorsAccruals]", &Row::TradeCreditorsAccruals),
    Currency("[LoansOverdrawn]", &Row::LoansOverdrawn),
    Currency("[Other Liabilities]", &Row::OtherLiabilities),
    Currency("[CapAccBalanceAtStart]", &Row::CapAccBalanceAtStart),
    Currency("[CapAccNetProfitLoss]", &Row::CapAccNetProfitLoss),
    Currency("[CapAccCapitalIntroduced]", &Row::CapAccCapitalIntroduced),
    Currency("[CapAccDrawings]", &Row::CapAccDrawings),
    Bool("[DetailsOnLastYearsReturn]", &Row::DetailsOnLastYearsReturn),
    Working(&Row::Box3_46),
    Working(&Row::Box3_30),
    Working(&Row::Box3_47),
    Working(&Row::Box3_31),
    Working(&Row::Box3_48),
    Working(&Row::Box3_32),
    Working(&Row::Box3_51),
    Working(&Row::Box3_33),
    Working(&Row::Box3_52),
    Working(&Row::Box3_34),
    Working(&Row::Box3_53),
    Working(&Row::Box3_35),
    Working(&Row::Box3_54),
    Working(&Row::Box3_36),
    Working(&Row::Box3_55),
    Working(&Row::Box3_37),
    Working(&Row::Box3_56),
    Working(&Row::Box3_38),
    Working(&Row::Box3_57),
    Working(&Row::Box3_39),
    Working(&Row::Box3_58),
    Working(&Row::Box3_40),
    Working(&Row::Box3_59),
    Working(&Row::Box3_41),
    Working(&Row::Box3_60),
    Working(&Row::Box3_42),
    Working(&Row::Box3_61),
    Working(&Row::Box3_43),
    Working(&Row::Box3_62),
    Working(&Row::Box3_44),
    Working(&Row::Box3_63),
    Working(&Row::Box3_45),
    Working(&Row::Box3_24),
    Working(&Row::Box3_25),
    Working(&Row::Box3_70),
    Working(&Row::Box3_27),
    Working(&Row::Box3_66),
    Working(&Row::Box3_69),
    Working(&Row::Box3_73),
    Working(&Row::Field8853),
};

// Keep exactly one such object for the class: the base holds a reference to it and
// RequireSameClass compares its address, so a copy would count as another class.
constexpr RowLayout kLayout{"[AccPeriod]", kMembers};

}  // namespace

CBrelAccPeriodSet::CBrelAccPeriodSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  // Called here and not in the base constructor, because the strings and amounts it writes to
  // exist only once the base part is complete.
  ClearFields();
}
