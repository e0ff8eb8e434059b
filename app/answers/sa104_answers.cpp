// The partnership page, "SA104": one instance per partnership, the instance number
// being the row of PartnershipRows, PartnershipClientRows and PartnershipIncomeRows.

#include "app/answers/form_tables.h"

namespace answers {
namespace {

using Membership = CBrelPartnershipClientsSet;
using Partnership = CBrelPartnershipSet;
using Residence = CBrelResidenceSet;
using Share = CBrelPartnershipIncomeSet;

// An instance below 0 or from kReturnRows upwards selects no row and answers empty. The check is
// against the size of the table and not the number of partnerships, so an index past the last
// partnership but inside the table still reads whatever that row holds.
constexpr auto OfPartnership = [](auto member) {
  return FromInstanceRow<&ReturnData::PartnershipRows>(member);
};
// The dates of joining and leaving come from a table separate from the partnership's own details.
// Instance 2 reads element 2 of both, and nothing here checks that they belong together, so the
// tables must be filled in the same order.
constexpr auto OfMembership = [](auto member) {
  return FromInstanceRow<&ReturnData::PartnershipClientRows>(member);
};
// Nearly all boxes of the page come through this helper. Its table has to keep step with the other
// two as well: if one were sorted or had a row removed on its own, a page would show one
// partnership's name above another's figures.
constexpr auto OfShare = [](auto member) {
  return FromInstanceRow<&ReturnData::PartnershipIncomeRows>(member);
};
// ResidenceRow exists once per return while this page repeats. Answering for instance 0 only keeps
// the values from being given again on the page of each further partnership, as From would do.
constexpr auto OfReturn = [](auto member) {
  return FromFirstInstance<&ReturnData::ResidenceRow>(member);
};

// The per-return boxes 4.23 to 4.25 are those of the self-employment page's 3.94 to
// 3.96; a return with a trade files them there.
bool HasNoTrade(const ReturnData& data) { return data.TradeRowCount == 0; }

// Boxes 4.23 to 4.25 pass two tests: the instance must be 0 and the return must have no trade.
// With two partnerships and no trade, the first page answers them and the second leaves them
// empty; with one trade, both leave them empty. The prefix of a column is no guide to its group:
// OLR_ columns answer 4.9 to 4.11 under trading and also 4.64 and 4.65 under property, and
// TI_SC60Share sits in the summary as 4.75. Boxes 4.68A to 4.70A have columns of their own, apart
// from 4.68 to 4.70.
constexpr BoxRule kBoxes[] = {
    Box("4.1", OfPartnership(&Partnership::TAXREF), Convert::Text),
    Box("4.2", OfPartnership(&Partnership::DESCRIPTION), Convert::Text),
    Box("4.3", OfMembership(&Membership::DateJoined), Convert::Date),
    Box("4.4", OfMembership(&Membership::DateLeft), Convert::Date),

    // Trading and professional income.
    Box("4.5", OfShare(&Share::TI_BasisStart), Convert::Date),
    Box("4.6", OfShare(&Share::TI_BasisEnd), Convert::Date),
    Box("4.7", OfShare(&Share::TI_ProfitLoss), Convert::Amount),
    Box("4.8", OfShare(&Share::TI_ProfitLossAdj), Convert::Amount),
    Box("4.9", OfShare(&Share::OLR_TradingBroughtForward), Convert::Amount),
    Box("4.10", OfShare(&Share::OLR_TradingUtilised), Convert::Amount),
    Box("4.11", OfShare(&Share::OLR_TradingCarriedForward), Convert::Amount),
    Box("4.12", OfShare(&Share::TI_FarmAveAdj), Convert::Amount),
    Box("4.12A", OfShare(&Share::cCOBAdjustmentOnChangeOfBasis), Convert::Amount),
    Box("4.13", OfShare(&Share::Box4_13), Convert::Amount),
    Box("4.14", OfShare(&Share::Box4_14), Convert::Amount),
    Box("4.15", OfShare(&Share::TI_SetOthIncProfitThisYear), Convert::Amount),
    Box("4.16", OfShare(&Share::TI_SetOthIncProfitPriorYear1), Convert::Amount),
    Box("4.17", OfShare(&Share::Box4_17), Convert::Amount),
    Box("4.18", OfShare(&Share::TI_LossBFWD), Convert::Amount),
    Box("4.19", OfShare(&Share::Box4_19), Convert::Amount),
    Box("4.20", OfShare(&Share::Box4_20), Convert::Amount),
    Box("4.21", OfShare(&Share::TI_OtherAmounts), Convert::Amount),
    Box("4.22", OfShare(&Share::Box4_22), Convert::Amount),
    Box("4.23", OfReturn(&Residence::Box4_23), Convert::YesNo, HasNoTrade),
    Box("4.24", OfReturn(&Residence::Box4_24), Convert::YesNo, HasNoTrade),
    Box("4.25", OfReturn(&Residence::Box4_25), Convert::Amount, HasNoTrade),

    // Untaxed and taxed savings income.
    Box("4.26", OfShare(&Share::US_BasisStart), Convert::Date),
    Box("4.27", OfShare(&Share::US_BasisEnd), Convert::Date),
    Box("4.28", OfShare(&Share::Box4_28), Convert::Amount),
    Box("4.29", OfShare(&Share::US_UKOtherAdj), Convert::Amount),
    Box("4.30", OfShare(&Share::Box4_30), Convert::Amount),
    Box("4.31", OfShare(&Share::Box4_31), Convert::Amount),
    Box("4.32", OfShare(&Share::US_FrgnOtherAdj), Convert::Amount),
    Box("4.33", OfShare(&Share::Box4_33), Convert::Amount),
    Box("4.34", OfShare(&Share::Box4_34), Convert::Amount),
    Box("4.35", OfShare(&Share::Box4_35), Convert::Amount),
    Box("4.36", OfShare(&Share::Box4_36), Convert::Amount),
    Box("4.37", OfShare(&Share::Box4_37), Convert::Amount),
    Box("4.38", OfShare(&Share::Box4_38), Convert::Amount),
    Box("4.39", OfShare(&Share::Box4_39), Convert::Amount),
    Box("4.40", OfShare(&Share::UO_UKLossBFWD), Convert::Amount),
    Box("4.41", OfShare(&Share::Box4_41), Convert::Amount),
    Box("4.42", OfShare(&Share::Box4_42), Convert::Amount),
    Box("4.43", OfShare(&Share::Box4_43), Convert::Amount),
    Box("4.44", OfShare(&Share::Box4_44), Convert::Amount),
    Box("4.45", OfShare(&Share::Box4_45), Convert::Amount),
    Box("4.46", OfShare(&Share::Box4_46), Convert::Amount),
    Box("4.47", OfShare(&Share::UO_FrgnLossBFWD), Convert::Amount),
    Box("4.48", OfShare(&Share::Box4_48), Convert::Amount),
    Box("4.49", OfShare(&Share::Box4_49), Convert::Amount),
    Box("4.50", OfShare(&Share::Box4_50), Convert::Amount),
    Box("4.51", OfShare(&Share::Box4_51), Convert::Amount),
    Box("4.52", OfShare(&Share::Box4_52), Convert::Amount),
    Box("4.53", OfShare(&Share::Box4_53), Convert::Amount),
    Box("4.54", OfShare(&Share::Box4_54), Convert::Amount),

    // Property income.
    Box("4.55", OfShare(&Share::PI_ProfitLoss), Convert::Amount),
    Box("4.56", OfShare(&Share::PI_ProfitLossAdj), Convert::Amount),
    Box("4.57A", OfShare(&Share::PI_LossBFWD), Convert::Amount),
    Box("4.57B", OfShare(&Share::Box4_57B), Convert::Amount),
    Box("4.58", OfShare(&Share::Box4_58), Convert::Amount),
    Box("4.59", OfShare(&Share::Box4_59), Convert::Amount),
    Box("4.60", OfShare(&Share::PI_LossFHL), Convert::Amount),
    Box("4.61", OfShare(&Share::PI_LossSetOthIncThisYear), Convert::Amount),
    Box("4.62", OfShare(&Share::Box4_62), Convert::Amount),
    Box("4.63", OfShare(&Share::PI_LossSetUKPropRent), Convert::Amount),
    Box("4.64", OfShare(&Share::OLR_UntaxedBroughtForward), Convert::Amount),
    Box("4.65", OfShare(&Share::OLR_UntaxedUtilised), Convert::Amount),

    // The summary of the share.
    Box("4.66", OfShare(&Share::Box4_66), Convert::Amount),
    Box("4.67", OfShare(&Share::Box4_67), Convert::Amount),
    Box("4.68A", OfShare(&Share::Box4_68A), Convert::Amount),
    Box("4.69A", OfShare(&Share::Box4_69A), Convert::Amount),
    Box("4.70A", OfShare(&Share::Box4_70A), Convert::Amount),
    Box("4.68", OfShare(&Share::Box4_68), Convert::Amount),
    Box("4.69", OfShare(&Share::Box4_69), Convert::Amount),
    Box("4.70", OfShare(&Share::Box4_70), Convert::Amount),
    Box("4.71", OfShare(&Share::Box4_71), Convert::Amount),
    Box("4.72", OfShare(&Share::Box4_72), Convert::Amount),
    Box("4.73", OfShare(&Share::Box4_73), Convert::Amount),
    Box("4.74", OfShare(&Share::Box4_74), Convert::Amount),
    Box("4.75", OfShare(&Share::TI_SC60Share), Convert::Amount),
    Box("4.75A", OfShare(&Share::TI_TaxDeducted), Convert::Amount),
    Box("4.76", OfShare(&Share::Box4_76), Convert::Amount),
    Box("4.77", OfShare(&Share::Box4_77), Convert::Amount),
    Box("4.78", OfShare(&Share::Box4_78), Convert::Amount),
    Box("4.79", OfShare(&Share::TaxReturnNotes), Convert::Text),
};

}  // namespace

// The same table serves every partnership: the rules carry no instance, which is passed to the row
// selector when a box is asked. The array is a constant with static storage, so it stays valid
// after this function returns.
BoxTable Sa104Boxes() { return kBoxes; }

}  // namespace answers
