// The self-employment page, "Trade": one instance per trade, the instance number
// being the row of both TradeRows and AccPeriodRows. Boxes 3.94 to 3.96 are held once
// per return and answered with the first trade only.

#include "app/answers/form_tables.h"

namespace answers {
namespace {

using Period = CBrelAccPeriodSet;
using Residence = CBrelResidenceSet;
using Trade = CBrelTradeSet;

// Answers the self-employment boxes by joining two parallel row lists: facts about the trade come
// from TradeRows, the figures of its accounts mostly from AccPeriodRows, both found with the same
// instance number. The two lists must therefore keep the same order, or one trade would be filed
// with the accounts of another. A third source, the single ResidenceRow, supplies the few values
// held per return. Most boxes copy one field through a converter; the two VAT boxes are worked out
// from a pair of fields.
constexpr auto OfTrade = [](auto member) {
  return FromInstanceRow<&ReturnData::TradeRows>(member);
};
// Takes the row at the instance's own position and not the n-th row of some kind, as the grids of
// the foreign page do. No period is skipped, which is what keeps it level with OfTrade.
constexpr auto OfPeriod = [](auto member) {
  return FromInstanceRow<&ReturnData::AccPeriodRows>(member);
};
// The values here belong to the return and not to one trade, so they are bound to the first
// instance. Binding them with a plain From would not limit them to it, and a return with three
// trades could file the same contribution three times.
constexpr auto OfReturn = [](auto member) {
  return FromFirstInstance<&ReturnData::ResidenceRow>(member);
};

// Boxes 3.27 and 3.28 say whether the turnover includes VAT or not; while the VAT
// question was not answered (Box3_27 clear) both answer "N".
template <bool kIncludesVat>
std::string TurnoverVat(const ReturnData& data, int instance, std::string_view /*rest*/) {
  // The cast names the row type by hand, so Period has to be the element type of the AccPeriodRows
  // list given in the same expression. If the list is ever changed, both have to change together.
  const auto* period =
      static_cast<const Period*>(RowOfInstance<&ReturnData::AccPeriodRows>(data, instance));
  // No period row for this instance gives an empty answer, which differs from the "N" given for a
  // row whose VAT question was left open. The test must come before the first read of the row.
  if (period == nullptr) return {};
  // IncludeVAT is reduced to true or false before the comparison, so any non-zero value counts as
  // yes; compared directly, a 2 would not equal true. With Box3_27 set and IncludeVAT 1, box 3.27
  // answers "Y" and 3.28 "N"; with IncludeVAT 0 it is the other way round. With Box3_27 clear the
  // && fails first and both answer "N", so the two boxes are never "Y" together.
  return period->Box3_27 != 0 && (period->IncludeVAT != 0) == kIncludesVat ? "Y" : "N";
}

// The source has to be checked box by box, since trade and period fields are mixed within a group:
// 3.24 and 3.25 come from the period, while 3.26 next to them comes from the trade. Field names
// are no sure guide either, as 3.94 to 3.96 read Box4_23 to Box4_25 of the residence row. The
// converter matters too: the income boxes and 3.64 and 3.65 use AmountEmptyWhenZero, whereas the
// expense boxes use Amount, so swapping the two can change what is filed for a zero.
constexpr BoxRule kBoxes[] = {
    Box("3.1", OfTrade(&Trade::NAME), Convert::Text),
    Box("3.2", OfTrade(&Trade::TYPE), Convert::Text),
    Box("3.3A", OfTrade(&Trade::ADDRESS), Convert::TextTrimmed),
    Box("3.3P", OfTrade(&Trade::Postcode), Convert::TextTrimmed),
    Box("3.4", OfPeriod(&Period::FromDate), Convert::Date),
    Box("3.5", OfPeriod(&Period::ToDate), Convert::Date),
    Box("3.10", OfPeriod(&Period::DetailsOnLastYearsReturn), Convert::YesNo),
    Box("3.6", OfTrade(&Trade::DetailsHaveChanged), Convert::YesNo),
    Box("3.11", OfPeriod(&Period::DoNotCoverPeriod), Convert::YesNo),
    Box("3.12", OfPeriod(&Period::AccountingDateChanged), Convert::YesNo),
    Box("3.13", OfPeriod(&Period::SecondAccountingDateChange), Convert::YesNo),
    Box("3.999.1", OfPeriod(&Period::DoNotCoverReason), Convert::TextTrimmed),
    Box("3.7", OfTrade(&Trade::SOURCESTART), Convert::Date),
    Box("3.8", OfTrade(&Trade::SOURCEEND), Convert::Date),
    Box("3.24", OfPeriod(&Period::Box3_24), Convert::AmountEmptyWhenZero),
    Box("3.25", OfPeriod(&Period::Box3_25), Convert::AmountEmptyWhenZero),
    Box("3.26", OfTrade(&Trade::Box3_26), Convert::AmountEmptyWhenZero),
    Computed("3.27", TurnoverVat<true>),
    Computed("3.28", TurnoverVat<false>),
    Box("3.29", OfPeriod(&Period::TURNOVER), Convert::AmountEmptyWhenZero),
    Box("3.49", OfTrade(&Trade::Box3_49), Convert::AmountEmptyWhenZero),
    Box("3.50", OfPeriod(&Period::OtherIncome), Convert::AmountEmptyWhenZero),

    // Expenses: allowable (3.30 to 3.45) and disallowed (3.46 to 3.48, 3.51 to 3.63).
    Box("3.30", OfPeriod(&Period::Box3_30), Convert::Amount),
    Box("3.31", OfPeriod(&Period::Box3_31), Convert::Amount),
    Box("3.32", OfPeriod(&Period::Box3_32), Convert::Amount),
    Box("3.33", OfPeriod(&Period::Box3_33), Convert::Amount),
    Box("3.34", OfPeriod(&Period::Box3_34), Convert::Amount),
    Box("3.35", OfPeriod(&Period::Box3_35), Convert::Amount),
    Box("3.36", OfPeriod(&Period::Box3_36), Convert::Amount),
    Box("3.37", OfPeriod(&Period::Box3_37), Convert::Amount),
    Box("3.38", OfPeriod(&Period::Box3_38), Convert::Amount),
    Box("3.39", OfPeriod(&Period::Box3_39), Convert::Amount),
    Box("3.40", OfPeriod(&Period::Box3_40), Convert::Amount),
    Box("3.41", OfPeriod(&Period::Box3_41), Convert::Amount),
    Box("3.42", OfPeriod(&Period::Box3_42), Convert::Amount),
    Box("3.43", OfPeriod(&Period::Box3_43), Convert::Amount),
    Box("3.44", OfPeriod(&Period::Box3_44), Convert::Amount),
    Box("3.45", OfPeriod(&Period::Box3_45), Convert::Amount),
    Box("3.46", OfPeriod(&Period::Box3_46), Convert::Amount),
    Box("3.47", OfPeriod(&Period::Box3_47), Convert::Amount),
    Box("3.48", OfPeriod(&Period::Box3_48), Convert::Amount),
    Box("3.51", OfPeriod(&Period::Box3_51), Convert::Amount),
    Box("3.52", OfPeriod(&Period::Box3_52), Convert::Amount),
    Box("3.53", OfPeriod(&Period::Box3_53), Convert::Amount),
    Box("3.54", OfPeriod(&Period::Box3_54), Convert::Amount),
    Box("3.55", OfPeriod(&Period::Box3_55), Convert::Amount),
    Box("3.56", OfPeriod(&Period::Box3_56), Convert::Amount),
    Box("3.57", OfPeriod(&Period::Box3_57), Convert::Amount),
    Box("3.58", OfPeriod(&Period::Box3_58), Convert::Amount),
    Box("3.59", OfPeriod(&Period::Box3_59), Convert::Amount),
    Box("3.60", OfPeriod(&Period::Box3_60), Convert::Amount),
    Box("3.61", OfPeriod(&Period::Box3_61), Convert::Amount),
    Box("3.62", OfPeriod(&Period::Box3_62), Convert::Amount),
    Box("3.63", OfPeriod(&Period::Box3_63), Convert::Amount),
    Box("3.64", OfTrade(&Trade::Box3_64), Convert::AmountEmptyWhenZero),
    Box("3.65", OfTrade(&Trade::Box3_65), Convert::AmountEmptyWhenZero),
    Box("3.66", OfPeriod(&Period::Box3_66), Convert::Amount),
    Box("3.67", OfPeriod(&Period::OtherAdjustments), Convert::Amount),
    Box("3.68", OfPeriod(&Period::BalOtherCapAllowClaimed), Convert::Amount),
    Box("3.69", OfPeriod(&Period::Box3_69), Convert::Amount),
    Box("3.70", OfPeriod(&Period::Box3_70), Convert::Amount),
    Box("3.71", OfPeriod(&Period::DeductFromNetProfit), Convert::Amount),
    Box("3.72", OfTrade(&Trade::Box3_72), Convert::Amount),
    Box("3.73", OfPeriod(&Period::Box3_73), Convert::Amount),

    // Capital allowances.
    Box("3.14", OfPeriod(&Period::CapMotorCars), Convert::Amount),
    Box("3.15", OfPeriod(&Period::BalMotorCars), Convert::Amount),
    Box("3.16", OfPeriod(&Period::CapOtherBusPlantMach), Convert::Amount),
    Box("3.17", OfPeriod(&Period::BalOtherBusPlantMach), Convert::Amount),
    Box("3.18", OfPeriod(&Period::CapAgrOrIndustBuildAllow), Convert::Amount),
    Box("3.19", OfPeriod(&Period::BalAgrOrIndustBuildAllow), Convert::Amount),
    Box("3.20", OfPeriod(&Period::CapOtherCapAllowClaimed), Convert::Amount),
    Box("3.21", OfPeriod(&Period::BalOtherCapAllowClaimed), Convert::Amount),
    Box("3.22", OfTrade(&Trade::Box3_22), Convert::Amount),
    Box("3.22A", OfTrade(&Trade::Box3_22A), Convert::YesNo),
    Box("3.23", OfTrade(&Trade::Box3_23), Convert::Amount),

    // Basis period, overlap, losses and contributions.
    Box("3.74", OfTrade(&Trade::BasisPeriodBegins), Convert::Date),
    Box("3.75", OfTrade(&Trade::BasisPeriodEnds), Convert::Date),
    Box("3.93", OfTrade(&Trade::Box3_93), Convert::YesNo),
    Box("3.9", OfTrade(&Trade::SpecialTrade), Convert::YesNo),
    Box("3.76", OfTrade(&Trade::Box3_76), Convert::Amount),
    Box("3.77", OfTrade(&Trade::BasisPeriod), Convert::Amount),
    Box("3.78", OfTrade(&Trade::OverlapBFWD), Convert::Amount),
    Box("3.79", OfTrade(&Trade::OverlapUsed), Convert::Amount),
    Box("3.80", OfTrade(&Trade::OverlapCFWD), Convert::Amount),
    Box("3.81", OfTrade(&Trade::FarmersAveraging), Convert::Amount),
    Box("3.82", OfTrade(&Trade::cCOBChargeableThisYear), Convert::Amount),
    Box("3.83", OfTrade(&Trade::Box3_83), Convert::Amount),
    Box("3.84", OfTrade(&Trade::Box3_84), Convert::Amount),
    Box("3.85", OfTrade(&Trade::LossOtherIncThisYear), Convert::Amount),
    Box("3.86", OfTrade(&Trade::LossOtherIncBackYear1), Convert::Amount),
    Box("3.87", OfTrade(&Trade::LossCFWD), Convert::Amount),
    Box("3.88", OfTrade(&Trade::LossBFWD), Convert::Amount),
    Box("3.89", OfTrade(&Trade::Box3_89), Convert::Amount),
    Box("3.90", OfTrade(&Trade::Box3_90), Convert::Amount),
    Box("3.91", OfTrade(&Trade::EnterpriseAllow), Convert::Amount),
    Box("3.92", OfTrade(&Trade::Box3_92), Convert::Amount),
    Box("3.94", OfReturn(&Residence::Box4_23), Convert::YesNo),
    Box("3.95", OfReturn(&Residence::Box4_24), Convert::YesNo),
    Box("3.96", OfReturn(&Residence::Box4_25), Convert::Amount),
    Box("3.97", OfTrade(&Trade::DeductionsByContractors), Convert::Amount),

    // The balance sheet and the capital account.
    Box("3.99", OfPeriod(&Period::AssMachinery), Convert::Amount),
    Box("3.100", OfPeriod(&Period::AssFixedAssets), Convert::Amount),
    Box("3.101", OfPeriod(&Period::AssStockAndWork), Convert::Amount),
    Box("3.102", OfPeriod(&Period::AssDebtors), Convert::Amount),
    Box("3.103", OfPeriod(&Period::AssBankBalances), Convert::Amount),
    Box("3.104", OfPeriod(&Period::AssCashInHand), Convert::Amount),
    Box("3.105", OfTrade(&Trade::Box3_105), Convert::Amount),
    Box("3.106", OfPeriod(&Period::TradeCreditorsAccruals), Convert::Amount),
    Box("3.107", OfPeriod(&Period::LoansOverdrawn), Convert::Amount),
    Box("3.108", OfPeriod(&Period::OtherLiabilities), Convert::Amount),
    Box("3.109", OfTrade(&Trade::Box3_109), Convert::Amount),
    Box("3.110", OfTrade(&Trade::Box3_110), Convert::Amount),
    Box("3.111", OfPeriod(&Period::CapAccBalanceAtStart), Convert::Amount),
    Box("3.112", OfPeriod(&Period::CapAccNetProfitLoss), Convert::Amount),
    Box("3.113", OfPeriod(&Period::CapAccCapitalIntroduced), Convert::Amount),
    Box("3.114", OfPeriod(&Period::CapAccDrawings), Convert::Amount),
    Box("3.115", OfTrade(&Trade::Box3_115), Convert::Amount),
    Box("3.98", OfTrade(&Trade::cTaxDeduction), Convert::Amount),
    Box("3.116", OfTrade(&Trade::TaxReturnNotes), Convert::TextTrimmed),
};

}  // namespace

// The table describes where answers are found and holds none of them, so one table serves every
// trade and every return. The array behind it is a constant with static lifetime, and callers may
// keep the result.
BoxTable TradeBoxes() { return kBoxes; }

}  // namespace answers
