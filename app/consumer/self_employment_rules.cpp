/*
 * Describes, as constant tables, where the fields of a trade and of a partnership go when a return
 * is imported. A node identifier selects a table in kNodes, and a field identifier selects the
 * rules in it, which name a target row, a member and a conversion or fixed value. One field may
 * have several rules, so a single figure can fill a box, add a row to another table and raise a
 * warning. Trade figures are split between a trade row and a period row, partnership figures
 * between three rows, and the sets stay together because their row counts are shared.
 */
#include "app/consumer/self_employment_rules.h"

#include "app/consumer/import_warnings.h"
#include "app/consumer/return_rows.h"

namespace consumer {

namespace {

using Foreign = CBrelForeignSet;
using Income = CBrelIncomeSet;
using Interest = CBrelInterestSet;
using Membership = CBrelPartnershipClientsSet;
using Partnership = CBrelPartnershipSet;
using Period = CBrelAccPeriodSet;
using Share = CBrelPartnershipIncomeSet;
using Trade = CBrelTradeSet;

// A trade's row and its accounting period's row share one count, so whichever field
// comes first opens both.
constexpr auto kTrade = CurrentRow(kTradeRows);
// The split between the two rows goes field by field and does not follow the box numbers: 5373
// goes to Period::Box3_25, while the next field, 5374, goes to Trade::Box3_26. A rule therefore
// has to pair the target with the class that declares the member. With a count of its own, this
// table could fall out of step with the trades, and a period's figures would stand beside another
// trade's name.
constexpr auto kPeriod = CurrentRow(kAccPeriodRows);
// The sub-group is walked before its trade's fields and opens the trade's row.
constexpr auto kSubGroupTrade = CurrentRow(kTradeRows, NodeInteger::InheritedRowFlag);

// The three partnership tables share one count, as the trade's do.
constexpr auto kPartnership = CurrentRow(kPartnershipRows);
// Just two fields write this row, the dates of joining and leaving. A partnership that brings
// neither still has its membership row, since the shared count moves on for the three tables
// together. The joining date is also copied to the partnership's own STARTDATE, while the leaving
// date is kept here alone, so a change to how 5569 is stored has to be made in both of its rules.
constexpr auto kMembership = CurrentRow(kPartnershipClientRows);
// This row takes the partnership's figures, box by box, while its name and tax reference stay in
// the partnership row. Neither has to come first: if 5573 is the first field met, it opens the set
// of rows, and a later 5567 finds the same partnership open. Some amounts have a descriptive
// member and others just a numbered box, and a few fields fill one of each, as 5606 and 9013 do.
constexpr auto kShare = CurrentRow(kPartnershipIncomeRows);
// Foreign partnership income goes into one foreign row per partnership as well,
// opened by the node's second row flag.
constexpr auto kForeignShare = CurrentRow(kForeignRows, NodeInteger::Further1);
// Interest from a partnership gets a row of its own and must not be written to an account row
// already in the table, whose type and amount it would replace. The rules of field 5591 that name
// this target build that row between them: type, gross amount, description and a marker in
// Field5591. The same figure also goes to Box4_28 of the share, so the amount is held in two
// places.
constexpr auto kNewInterest = NewRow(kInterestRows);
// Fields 5599 and 5600 each need a separate income row, because both write TYPE and AMOUNT and the
// second would otherwise replace the first. The sign tells them apart: 250 in 5599 is stored as an
// AMOUNT of -250 with Flag5599 set, and 400 in 5600 as 400 with Flag5600 set. The boxes of the
// share row keep the figures as given, here 250 in Box4_36 and 400 in Box4_37.
constexpr auto kNewIncome = NewRow(kIncomeRows);

// Stored in the trade's EstimateNotes when field 6420 is not zero; the same condition ticks
// Box3_93, so the note and the tick appear together. The field acts only as a yes or no: its value
// does not enter the text, and a zero leaves both members as they were.
constexpr char kProvisionalNote[] = "The figure in box 3.88 is provisional";
// The description given to rows that partnership fields create in the interest and foreign tables,
// where a user would otherwise see an amount without its origin. Fields 5591, 5594 and 5596 share
// it. The income rows of 5599 and 5600 get no description and are marked by their flags alone.
constexpr char kPartnershipIncome[] = "Partnership Income";

// The rules stand in ascending order of field identifier, with the rules of one field next to each
// other, so its whole effect can be read in one place. Yes-or-no fields are written as a fixed 1
// under a condition: a zero stores nothing and does not clear the member. For the VAT field 6294,
// a value of 1 sets IncludeVAT and three more members, while a value of 2 sets just those three.
// Field 9449 fills two members with the same amount, and 5447 is stored as well as warned about,
// so the warning does not replace the figure.
constexpr FieldRule kTradeRules[] = {
    Store(5362, kTrade, &Trade::NAME, Convert::Text),
    Store(5363, kTrade, &Trade::TYPE, Convert::Text),
    Store(5364, kTrade, &Trade::ADDRESS, Convert::TrimmedText),
    Store(5365, kPeriod, &Period::FromDate, Convert::DateIfSet),
    Store(5366, kPeriod, &Period::ToDate, Convert::DateIfSet),
    When(kNotZero, Fixed(5367, kTrade, &Trade::DetailsHaveChanged, 1)),
    When(kNotZero, Fixed(5369, kTrade, &Trade::DiscloseAvoidance, 1)),
    Store(5370, kTrade, &Trade::SOURCESTART, Convert::DateIfSet),
    Store(5371, kTrade, &Trade::SOURCEEND, Convert::DateIfSet),
    Store(5372, kPeriod, &Period::Box3_24, Convert::Money),
    Store(5373, kPeriod, &Period::Box3_25, Convert::Money),
    Store(5374, kTrade, &Trade::Box3_26, Convert::Money),

    // Income and expenses.
    Store(5377, kPeriod, &Period::TURNOVER, Convert::Money),
    Store(5378, kPeriod, &Period::Box3_30, Convert::Money),
    Store(5379, kPeriod, &Period::Box3_31, Convert::Money),
    Store(5380, kPeriod, &Period::Box3_32, Convert::Money),
    Store(5381, kPeriod, &Period::Box3_33, Convert::Money),
    Store(5382, kPeriod, &Period::Box3_34, Convert::Money),
    Store(5383, kPeriod, &Period::Box3_35, Convert::Money),
    Store(5384, kPeriod, &Period::Box3_36, Convert::Money),
    Store(5385, kPeriod, &Period::Box3_37, Convert::Money),
    Store(5386, kPeriod, &Period::Box3_38, Convert::Money),
    Store(5387, kPeriod, &Period::Box3_39, Convert::Money),
    Store(5388, kPeriod, &Period::Box3_40, Convert::Money),
    Store(5389, kPeriod, &Period::Box3_41, Convert::Money),
    Store(5390, kPeriod, &Period::Box3_42, Convert::Money),
    Store(5391, kPeriod, &Period::Box3_43, Convert::Money),
    Store(5392, kPeriod, &Period::Box3_44, Convert::Money),
    Store(5393, kPeriod, &Period::Box3_45, Convert::Money),
    Store(5394, kPeriod, &Period::Box3_46, Convert::Money),
    Store(5395, kPeriod, &Period::Box3_47, Convert::Money),
    Store(5396, kPeriod, &Period::Box3_48, Convert::Money),
    Store(5397, kTrade, &Trade::Box3_49, Convert::Money),
    Store(5398, kPeriod, &Period::OtherIncome, Convert::Money),
    Store(5399, kPeriod, &Period::Box3_51, Convert::Money),
    Store(5400, kPeriod, &Period::Box3_52, Convert::Money),
    Store(5401, kPeriod, &Period::Box3_53, Convert::Money),
    Store(5402, kPeriod, &Period::Box3_54, Convert::Money),
    Store(5403, kPeriod, &Period::Box3_55, Convert::Money),
    Store(5404, kPeriod, &Period::Box3_56, Convert::Money),
    Store(5405, kPeriod, &Period::Box3_57, Convert::Money),
    Store(5406, kPeriod, &Period::Box3_58, Convert::Money),
    Store(5407, kPeriod, &Period::Box3_59, Convert::Money),
    Store(5408, kPeriod, &Period::Box3_60, Convert::Money),
    Store(5409, kPeriod, &Period::Box3_61, Convert::Money),
    Store(5410, kPeriod, &Period::Box3_62, Convert::Money),
    Store(5411, kPeriod, &Period::Box3_63, Convert::Money),
    Store(5412, kTrade, &Trade::Box3_64, Convert::Money),
    Store(5413, kTrade, &Trade::Box3_65, Convert::Money),
    Store(5414, kPeriod, &Period::Box3_66, Convert::Money),
    Store(5415, kPeriod, &Period::OtherAdjustments, Convert::Money),
    Store(5416, kPeriod, &Period::Box3_69, Convert::Money),
    Store(5417, kPeriod, &Period::DeductFromNetProfit, Convert::Money),
    Store(5418, kPeriod, &Period::Box3_73, Convert::Money),

    // Capital allowances.
    Store(5419, kPeriod, &Period::CapMotorCars, Convert::Money),
    Store(5420, kPeriod, &Period::BalMotorCars, Convert::Money),
    Store(5421, kPeriod, &Period::CapOtherBusPlantMach, Convert::Money),
    Store(5422, kPeriod, &Period::BalOtherBusPlantMach, Convert::Money),
    Store(5423, kPeriod, &Period::CapAgrOrIndustBuildAllow, Convert::Money),
    Store(5424, kPeriod, &Period::BalAgrOrIndustBuildAllow, Convert::Money),
    Store(5425, kPeriod, &Period::CapOtherCapAllowClaimed, Convert::Money),
    Store(5426, kPeriod, &Period::BalOtherCapAllowClaimed, Convert::Money),
    Store(5427, kTrade, &Trade::Box3_22, Convert::Money),
    Store(5428, kTrade, &Trade::Box3_23, Convert::Money),

    // Basis period, overlap and losses.
    Store(5429, kTrade, &Trade::BasisPeriodBegins, Convert::DateIfSet),
    Store(5430, kTrade, &Trade::BasisPeriodEnds, Convert::DateIfSet),
    Store(5433, kTrade, &Trade::BasisPeriod, Convert::Money),
    Store(5437, kTrade, &Trade::Box3_76, Convert::Money),
    Store(5441, kTrade, &Trade::FarmersAveraging, Convert::Money),
    Store(5442, kTrade, &Trade::Box3_83, Convert::Money),
    Store(5443, kTrade, &Trade::Box3_84, Convert::Money),
    Store(5444, kTrade, &Trade::LossOtherIncThisYear, Convert::Money),
    Store(5445, kTrade, &Trade::LossOtherIncBackYear1, Convert::Money),
    Store(5446, kTrade, &Trade::LossCFWD, Convert::Money),
    Store(5447, kTrade, &Trade::LossBFWD, Convert::Money),
    Warn(5447, kSelfEmploymentBox3_85Warning),
    Store(5448, kTrade, &Trade::Box3_89, Convert::Money),
    Store(5449, kTrade, &Trade::Box3_90, Convert::Money),
    Store(5450, kTrade, &Trade::EnterpriseAllow, Convert::Money),
    Store(5451, kTrade, &Trade::Box3_92, Convert::Money),
    Store(5455, kTrade, &Trade::DeductionsByContractors, Convert::Money),

    // The balance sheet and the capital account.
    Store(5456, kPeriod, &Period::AssMachinery, Convert::Money),
    Store(5457, kPeriod, &Period::AssFixedAssets, Convert::Money),
    Store(5458, kPeriod, &Period::AssStockAndWork, Convert::Money),
    Store(5459, kPeriod, &Period::AssDebtors, Convert::Money),
    Store(5460, kPeriod, &Period::AssBankBalances, Convert::Money),
    Store(5461, kPeriod, &Period::AssCashInHand, Convert::Money),
    Store(5462, kTrade, &Trade::Box3_105, Convert::Money),
    Store(5463, kPeriod, &Period::TradeCreditorsAccruals, Convert::Money),
    Store(5464, kPeriod, &Period::LoansOverdrawn, Convert::Money),
    Store(5465, kPeriod, &Period::OtherLiabilities, Convert::Money),
    Store(5466, kTrade, &Trade::Box3_109, Convert::Money),
    Store(5467, kTrade, &Trade::Box3_110, Convert::Money),
    Store(5468, kPeriod, &Period::CapAccBalanceAtStart, Convert::Money),
    Store(5469, kPeriod, &Period::CapAccNetProfitLoss, Convert::Money),
    Store(5470, kPeriod, &Period::CapAccCapitalIntroduced, Convert::Money),
    Store(5471, kPeriod, &Period::CapAccDrawings, Convert::Money),
    Store(5472, kTrade, &Trade::Box3_115, Convert::Money),
    Store(5524, kTrade, &Trade::TaxReturnNotes, Convert::Text),

    // Every answer to the VAT question ticks it; only 1 says the figures include VAT.
    When(Equals(1), Fixed(6294, kPeriod, &Period::IncludeVAT, 1)),
    Fixed(6294, kPeriod, &Period::VATRegistered, 1),
    Fixed(6294, kPeriod, &Period::DisclosureExpenses, 1),
    Fixed(6294, kPeriod, &Period::Box3_27, 1),
    Store(6401, kPeriod, &Period::BalOtherCapAllowClaimed, Convert::Money),
    Store(6418, kPeriod, &Period::Box3_70, Convert::Money),
    Store(6419, kTrade, &Trade::Box3_72, Convert::Money),
    When(kNotZero, Fixed(6420, kTrade, &Trade::EstimateNotes, kProvisionalNote)),
    When(kNotZero, Fixed(6420, kTrade, &Trade::Box3_93, 1)),
    When(kNotZero, Fixed(6421, kTrade, &Trade::SpecialTrade, 1)),
    Store(6422, kTrade, &Trade::OverlapBFWD, Convert::Money),
    Store(6427, kTrade, &Trade::OverlapCFWD, Convert::Money),
    Store(6481, kTrade, &Trade::OverlapUsed, Convert::Money),
    When(kNotZero, Fixed(6510, kPeriod, &Period::AccountingDateChanged, 1)),
    When(kNotZero, Fixed(6834, kPeriod, &Period::SecondAccountingDateChange, 1)),
    When(kNotZero, Fixed(7645, kPeriod, &Period::DoNotCoverPeriod, 1)),
    Store(7869, kTrade, &Trade::cTaxDeduction, Convert::Money),
    When(kNotZero, Fixed(8853, kPeriod, &Period::Field8853, 1)),
    When(kNotZero, Fixed(8855, kPeriod, &Period::DetailsOnLastYearsReturn, 1)),
    Store(8869, kPeriod, &Period::DoNotCoverReason, Convert::Text),
    FirstCharacters(9066, kTrade, &Trade::Postcode, 8),
    Store(9283, kTrade, &Trade::Field9283, Convert::Text),
    Store(9449, kTrade, &Trade::cCOBChargeableThisYear, Convert::Money),
    Store(9449, kTrade, &Trade::cCOBAdjustmentOnChangeOfBasis, Convert::Money),
    When(kNotZero, Fixed(11540, kTrade, &Trade::Box3_22A, 1)),
};

// The sub-group brings the trade's notes under the same field identifier, 5524, that the trade's
// own table has, so the node decides which rule applies. The target has to use the inherited row
// flag: a flag belonging to the sub-group alone would not tell the trade's later fields that a row
// is already open, and they would open a second one, leaving the notes in a row without a name or
// figures.
constexpr FieldRule kTradeSubGroupRules[] = {
    Store(5524, kSubGroupTrade, &Trade::TaxReturnNotes, Convert::Text),
};

// Fields 5594 and 5596 fill one foreign row, the first its gross amount and the second the tax
// deducted. Both also write the type, description and marker, so the row is complete whichever
// comes first or if just one comes. Fields 5606 and 5607 share the member UO_FrgnShareProfitLoss,
// with the sign telling loss from profit: 400 in 5606 gives -400 there and 400 in Box4_43, while
// 400 in 5607 gives 400 in both the member and Box4_44. A field with a Warn rule is still stored,
// so the user is told about the figure and the figure is kept.
constexpr FieldRule kPartnershipRules[] = {
    Store(5567, kPartnership, &Partnership::TAXREF, Convert::Text),
    Store(5568, kPartnership, &Partnership::DESCRIPTION, Convert::Text),
    Store(5568, kPartnership, &Partnership::NAME, Convert::Text),
    // The dates of joining and leaving belong to the membership row of this
    // partnership, where the partnership page's boxes 4.3 and 4.4 read them.
    Store(5569, kMembership, &Membership::DateJoined, Convert::DateIfSet),
    Store(5569, kPartnership, &Partnership::STARTDATE, Convert::DateIfSet),
    Store(5570, kMembership, &Membership::DateLeft, Convert::DateIfSet),

    // Trading income.
    Store(5571, kShare, &Share::TI_BasisStart, Convert::DateIfSet),
    Store(5572, kShare, &Share::TI_BasisEnd, Convert::DateIfSet),
    Store(5573, kShare, &Share::TI_ProfitLoss, Convert::Money),
    Store(5574, kShare, &Share::TI_ProfitLossAdj, Convert::Money),
    Store(5575, kShare, &Share::TI_FarmAveAdj, Convert::Money),
    Store(5576, kShare, &Share::Box4_13, Convert::Money),
    Store(5577, kShare, &Share::Box4_14, Convert::Money),
    Store(5578, kShare, &Share::TI_SetOthIncProfitThisYear, Convert::Money),
    Store(5579, kShare, &Share::TI_SetOthIncProfitPriorYear1, Convert::Money),
    Store(5580, kShare, &Share::Box4_17, Convert::Money),
    Store(5581, kShare, &Share::TI_LossBFWD, Convert::Money),
    Warn(5582, kPartnershipBox4_19Warning),
    Store(5582, kShare, &Share::Box4_19, Convert::Money),
    Store(5583, kShare, &Share::Box4_20, Convert::Money),
    Store(5584, kShare, &Share::TI_OtherAmounts, Convert::Money),
    Store(5585, kShare, &Share::Box4_22, Convert::Money),

    // Untaxed savings income: a bank-interest row, a foreign row, income rows.
    Store(5589, kShare, &Share::US_BasisStart, Convert::DateIfSet),
    Store(5590, kShare, &Share::US_BasisEnd, Convert::DateIfSet),
    Fixed(5591, kNewInterest, &Interest::TYPE, "GRSBANK"),
    Store(5591, kNewInterest, &Interest::GROSSINT, Convert::Money),
    Fixed(5591, kNewInterest, &Interest::DESCRIPTN, kPartnershipIncome),
    Fixed(5591, kNewInterest, &Interest::Field5591, 1),
    Store(5591, kShare, &Share::Box4_28, Convert::Money),
    Store(5592, kShare, &Share::US_UKOtherAdj, Convert::Money),
    Store(5593, kShare, &Share::Box4_30, Convert::Money),
    Fixed(5594, kForeignShare, &Foreign::Type, "FRGBAOI"),
    Store(5594, kForeignShare, &Foreign::GrossAmount, Convert::Money),
    Fixed(5594, kForeignShare, &Foreign::Description, kPartnershipIncome),
    Fixed(5594, kForeignShare, &Foreign::Field5594, 1),
    Warn(5594, kPartnershipBox4_31Warning),
    Store(5594, kShare, &Share::Box4_31, Convert::Money),
    Store(5595, kShare, &Share::US_FrgnOtherAdj, Convert::Money),
    Warn(5595, kPartnershipBox4_32Warning),
    Fixed(5596, kForeignShare, &Foreign::Type, "FRGBAOI"),
    Store(5596, kForeignShare, &Foreign::FrgnTaxDeducted, Convert::Money),
    Fixed(5596, kForeignShare, &Foreign::Description, kPartnershipIncome),
    Fixed(5596, kForeignShare, &Foreign::Field5594, 1),
    Warn(5596, kPartnershipBox4_33Warning),
    Store(5596, kShare, &Share::Box4_33, Convert::Money),
    Store(5597, kShare, &Share::Box4_34, Convert::Money),
    Store(5598, kShare, &Share::Box4_35, Convert::Money),
    Fixed(5599, kNewIncome, &Income::TYPE, "SCHDV1RE"),
    Store(5599, kNewIncome, &Income::AMOUNT, Convert::NegatedMoney),
    Fixed(5599, kNewIncome, &Income::Flag5599, 1),
    Store(5599, kShare, &Share::Box4_36, Convert::Money),
    Fixed(5600, kNewIncome, &Income::TYPE, "SCHDV1RE"),
    Store(5600, kNewIncome, &Income::AMOUNT, Convert::Money),
    Fixed(5600, kNewIncome, &Income::Flag5600, 1),
    Store(5600, kShare, &Share::Box4_37, Convert::Money),
    Store(5603, kShare, &Share::UO_UKLossBFWD, Convert::Money),
    Store(5604, kShare, &Share::Box4_41, Convert::Money),
    Store(5605, kShare, &Share::Box4_42, Convert::Money),
    Store(5606, kShare, &Share::UO_FrgnShareProfitLoss, Convert::NegatedMoney),
    Store(5606, kShare, &Share::Box4_43, Convert::Money),
    Store(5607, kShare, &Share::UO_FrgnShareProfitLoss, Convert::Money),
    Store(5607, kShare, &Share::Box4_44, Convert::Money),
    Store(5610, kShare, &Share::UO_FrgnLossBFWD, Convert::Money),
    Store(5611, kShare, &Share::Box4_48, Convert::Money),
    Store(5612, kShare, &Share::Box4_49, Convert::Money),
    Store(5613, kShare, &Share::Box4_50, Convert::Money),
    Store(5614, kShare, &Share::Box4_51, Convert::Money),
    Store(5615, kShare, &Share::Box4_52, Convert::Money),
    Store(5616, kShare, &Share::Box4_53, Convert::Money),
    Store(5617, kShare, &Share::Box4_54, Convert::Money),

    // Property income and the summary.
    Store(5618, kShare, &Share::PI_ProfitLoss, Convert::Money),
    Store(5620, kShare, &Share::PI_LossBFWD, Convert::Money),
    Store(5621, kShare, &Share::Box4_58, Convert::Money),
    Store(5622, kShare, &Share::Box4_59, Convert::Money),
    Store(5623, kShare, &Share::PI_LossFHL, Convert::Money),
    Store(5624, kShare, &Share::PI_LossSetOthIncThisYear, Convert::Money),
    Store(5625, kShare, &Share::Box4_62, Convert::Money),
    Store(5626, kShare, &Share::PI_LossSetUKPropRent, Convert::Money),
    Store(5627, kShare, &Share::OLR_UntaxedUtilised, Convert::Money),
    Store(5628, kShare, &Share::Box4_67, Convert::Money),
    Warn(5629, kPartnershipUnsupportedWarning),
    Store(5629, kShare, &Share::Box4_68, Convert::Money),
    Warn(5630, kPartnershipUnsupportedWarning),
    Store(5630, kShare, &Share::Box4_69, Convert::Money),
    Warn(5631, kPartnershipUnsupportedWarning),
    Store(5631, kShare, &Share::Box4_70, Convert::Money),
    Warn(5632, kPartnershipUnsupportedWarning),
    Store(5632, kShare, &Share::Box4_71, Convert::Money),
    Warn(5633, kPartnershipUnsupportedWarning),
    Store(5633, kShare, &Share::Box4_72, Convert::Money),
    Warn(5634, kPartnershipUnsupportedWarning),
    Store(5634, kShare, &Share::Box4_73, Convert::Money),
    Warn(5635, kPartnershipUnsupportedWarning),
    Store(5635, kShare, &Share::Box4_74, Convert::Money),
    Store(5636, kShare, &Share::TI_SC60Share, Convert::Money),
    Warn(5637, kPartnershipUnsupportedWarning),
    Store(5637, kShare, &Share::Box4_76, Convert::Money),
    Warn(5638, kPartnershipUnsupportedWarning),
    Store(5638, kShare, &Share::Box4_77, Convert::Money),
    Warn(5639, kPartnershipUnsupportedWarning),
    Store(5639, kShare, &Share::Box4_78, Convert::Money),

    // Losses and adjustments.
    Store(7317, kShare, &Share::OLR_TradingBroughtForward, Convert::Money),
    Store(7324, kShare, &Share::OLR_TradingCarriedForward, Convert::Money),
    Store(7328, kShare, &Share::OLR_TradingUtilised, Convert::Money),
    Store(7333, kShare, &Share::OLR_UntaxedBroughtForward, Convert::Money),
    Store(7343, kShare, &Share::Box4_66, Convert::Money),
    Store(9013, kShare, &Share::UO_UKOtherAdjustment, Convert::Money),
    Store(9013, kShare, &Share::Box4_39, Convert::Money),
    Store(9014, kShare, &Share::UO_UKOtherAdjustment, Convert::Money),
    Store(9014, kShare, &Share::Box4_38, Convert::Money),
    Store(9017, kShare, &Share::UO_FrgnOtherAdjustment, Convert::Money),
    Store(9017, kShare, &Share::Box4_46, Convert::Money),
    Store(9018, kShare, &Share::UO_FrgnOtherAdjustment, Convert::Money),
    Store(9018, kShare, &Share::Box4_45, Convert::Money),
    Store(9019, kShare, &Share::PI_ProfitLossAdj, Convert::Money),
    Store(9020, kShare, &Share::TI_TaxDeducted, Convert::Money),
    When(kNotZero, Fixed(9077, kShare, &Share::Field9077, 1)),
    Store(9078, kShare, &Share::Field9078, Convert::Money),
    When(kNotZero, Fixed(9080, kShare, &Share::Field9080, 1)),
    Store(9081, kShare, &Share::Field9081, Convert::Money),
    Store(9082, kShare, &Share::Field9082, Convert::Money),
    Store(9186, kShare, &Share::Field9186, Convert::Text),
    Store(9187, kShare, &Share::TaxReturnNotes, Convert::Text),
    Store(9445, kShare, &Share::Box4_68A, Convert::Money),
    Store(9446, kShare, &Share::Box4_69A, Convert::Money),
    Store(9447, kShare, &Share::Box4_70A, Convert::Money),
    Store(9450, kShare, &Share::cCOBAdjustmentOnChangeOfBasis, Convert::Money),
    Store(9450, kShare, &Share::cCOBChargeableThisYear, Convert::Money),
    Store(11468, kShare, &Share::Box4_57B, Convert::Money),
};

// A table takes part in the import only through its entry here, so a new node needs both its rules
// and a line in this list. Field identifiers are read within their node: 5524 occurs under 6277
// and under 9376 with different targets. The trade's sub-group is listed beside its trade and not
// in numeric order.
constexpr NodeRules kNodes[] = {
    {6277, kTradeRules},
    {9376, kTradeSubGroupRules},
    {6278, kPartnershipRules},
};

}  // namespace

// The tables are constants with static storage, so they exist for the whole run and the caller
// needs no setup before asking for them. They hold no state of an import; row counts and flags
// live in the data being filled.
RuleTable SelfEmploymentRules() { return kNodes; }

}  // namespace consumer
