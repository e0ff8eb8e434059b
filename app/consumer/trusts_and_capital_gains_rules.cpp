/*
 * Maps the numbered fields of the trust, estate and capital gains nodes to the places in the
 * Return data that they fill. Each table holds the rules of one node; kNodes pairs it with the
 * node's number, and the function at the end hands out the whole list. The tables of nodes 5851
 * and 5852 mainly fill boxes of the tax form, while the others fill income or disposal rows. A
 * field number has a meaning only within its node: 5750 goes to SA107Box7_1 under 5851, but to
 * BasicRateIncome of an income row under 8253. One field may have several rules, as 8613 does.
 */
#include "app/consumer/trusts_and_capital_gains_rules.h"

#include "app/consumer/import_warnings.h"
#include "app/consumer/return_rows.h"

#include <cstdlib>

namespace consumer {

namespace {

using Cgt = CBrelCGTSet;
using Income = CBrelIncomeSet;
using Tax = CBrelTaxFormSet;

// Shared by the trust and the estate tables, so both kinds land among the income rows and only the
// TYPE text tells them apart.
constexpr auto kTrustIncome = CurrentRow(kIncomeRows);
// Serves nodes 8576 and 8577 alike. Both give their rows the type CH_ASSET, so Section3Mark, set
// only by the rules of 8577, is what separates the two lists afterwards.
constexpr auto kAsset = CurrentRow(kCgtRows);

// The summary node fills two disposal rows of its own, one for box 8.4A and one for
// box 8.4B. Sharing one row, the second amount and category would overwrite the first.
// Each row's index is remembered, since the other may be appended after it.
constexpr auto kBox8_4ARow = CurrentRow(kCgtRows, NodeInteger::OwnRowFlag, NodeInteger::Further1);
// Uses no NodeInteger of the pair above. With a shared one, what is remembered for one row would
// be taken for the other's.
constexpr auto kBox8_4BRow = CurrentRow(kCgtRows, NodeInteger::Further2, NodeInteger::Further3);

// Each chargeable asset counts in the section that lists it, once, when its row opens.
template <int ReturnData::*kSectionCount>
void CountInSection(const RuleCall& call) {
  // The brackets are needed: ++ binds tighter than .* and would otherwise apply to call.data
  // itself. The counter is a template argument, so each section gets a plain function that a rule
  // can name without carrying any state.
  ++(call.data.*kSectionCount);
}

// The taper percentage, read from the text as a real number: 92.5 is one tapering
// year, 100 none, anything lower two; other values leave the years as they are.
void StoreTaperPercentage(const RuleCall& call) {
  // The cast is unchecked and relies on the rule that names this handler: it must be tied to a
  // disposal row, as field 8597 is through kAsset. Tied to kTrustIncome, it would write into an
  // income row as if it were an asset.
  Cgt& asset = static_cast<Cgt&>(*call.row);
  // Reading stops at the first character that cannot belong to the number, so "92.5%" gives 92.5.
  // Text that does not begin with a number gives 0, which ends in the last branch with two years.
  const double percentage = std::strtod(call.text.c_str(), nullptr);
  // Stored before the branches, so the box keeps the percentage even where no branch matches: 95
  // is stored here, yet nTaperingYears stays as it was.
  asset.Box1_11 = percentage;
  // Comparing for equality is exact here, since 92.5 and 100 have exact binary forms. A percentage
  // such as 92.6 could not be relied on in the same way.
  if (percentage == 92.5) {
    asset.nTaperingYears = 1;
  } else if (percentage == 100) {
    asset.nTaperingYears = 0;
  } else if (percentage < 92.5) {
    // Reached by 85, for example, which gives two years. Values between 92.5 and 100, and those
    // above 100, fall through all three tests.
    asset.nTaperingYears = 2;
  }
}

// Fills the trust and estate boxes of the tax form. Most amounts here appear again under the same
// number in an income node's table, where they go to a row instead, so a changed number has to be
// followed into both places. Field 11545 is no amount to keep: any value but zero sets
// SA107Box7_12A to 1, and zero leaves the box alone.
constexpr FieldRule kTrustsRules[] = {
    Store(5536, kTaxForm, &Tax::SA107Box7_32, Convert::Text),
    Store(5750, kTaxForm, &Tax::SA107Box7_1, Convert::Money),
    Store(5752, kTaxForm, &Tax::SA107Box7_3, Convert::Money),
    Store(5753, kTaxForm, &Tax::SA107Box7_7, Convert::Money),
    Store(5755, kTaxForm, &Tax::SA107Box7_9, Convert::Money),
    Store(5756, kTaxForm, &Tax::SA107Box7_13, Convert::Money),
    Store(5758, kTaxForm, &Tax::SA107Box7_15, Convert::Money),
    Store(5759, kTaxForm, &Tax::SA107Box7_16, Convert::Money),
    Store(5761, kTaxForm, &Tax::SA107Box7_18, Convert::Money),
    Store(5762, kTaxForm, &Tax::SA107Box7_25, Convert::Money),
    Store(5763, kTaxForm, &Tax::SA107Box7_26, Convert::Money),
    Store(5764, kTaxForm, &Tax::SA107Box7_27, Convert::Money),
    Store(5765, kTaxForm, &Tax::SA107Box7_22, Convert::Money),
    Store(5766, kTaxForm, &Tax::SA107Box7_23, Convert::Money),
    Store(5767, kTaxForm, &Tax::SA107Box7_24, Convert::Money),
    Warn(5768, kTrustsBox7_25Warning),
    Store(5768, kTaxForm, &Tax::SA107Box7_31, Convert::Money),
    Store(7906, kTaxForm, &Tax::SA107Box7_32Part2, Convert::Text),
    Store(9182, kTaxForm, &Tax::SA107Box7_14, Convert::Money),
    Store(9183, kTaxForm, &Tax::SA107Box7_17, Convert::Money),
    Store(9184, kTaxForm, &Tax::SA107Box7_2, Convert::Money),
    Store(9185, kTaxForm, &Tax::SA107Box7_8, Convert::Money),
    Store(9765, kTaxForm, &Tax::SA107Box7_4, Convert::Money),
    Store(9766, kTaxForm, &Tax::SA107Box7_5, Convert::Money),
    Store(9767, kTaxForm, &Tax::SA107Box7_6, Convert::Money),
    Store(9774, kTaxForm, &Tax::SA107Box7_10, Convert::Money),
    Store(9775, kTaxForm, &Tax::SA107Box7_11, Convert::Money),
    Store(9776, kTaxForm, &Tax::SA107Box7_12, Convert::Money),
    Store(9785, kTaxForm, &Tax::SA107Box7_19, Convert::Money),
    Store(9786, kTaxForm, &Tax::SA107Box7_20, Convert::Money),
    Store(9787, kTaxForm, &Tax::SA107Box7_21, Convert::Money),
    Store(9795, kTaxForm, &Tax::SA107Box7_28, Convert::Money),
    Store(9796, kTaxForm, &Tax::SA107Box7_29, Convert::Money),
    Store(9797, kTaxForm, &Tax::SA107Box7_30, Convert::Money),
    When(kNotZero, Fixed(11545, kTaxForm, &Tax::SA107Box7_12A, 1)),
};

// TYPE is tied to each field rather than to a chosen one, so the row gets its type whichever
// fields the return has filled; writing the same text again changes nothing. Field 5752 gets no
// column of the row here; its amount is stored by kTrustsRules, in SA107Box7_3.
constexpr FieldRule kTrust8253Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "UKTRUSTS"),
    Store(5750, kTrustIncome, &Income::BasicRateIncome, Convert::Money),
    CommonEffectsOnly(5752),
    Store(8254, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8255, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(9184, kTrustIncome, &Income::BasicRateUKTax, Convert::Money),
};

// Has the shape of node 8253 but fills the NR columns. The description and the date change places:
// there the first number after the node's is the text and the second the date, here 8259 is the
// date and 8260 the text. Copying one table to make another therefore needs these two checked.
constexpr FieldRule kTrust8258Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "UKTRUSTS"),
    Store(5753, kTrustIncome, &Income::NRBasicRateIncome, Convert::Money),
    CommonEffectsOnly(5755),
    Store(8259, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(8260, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(9185, kTrustIncome, &Income::NRBasicRateUKTax, Convert::Money),
};

// Fills the same two columns as trust node 9771, NRLowerRateIncome and NRLowerRateUKTax, with only
// TYPE differing. The text comes first here, 8270, and the date second, 8271.
constexpr FieldRule kEstate8269Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "ESTATES"),
    Store(5765, kTrustIncome, &Income::NRLowerRateIncome, Convert::Money),
    Store(5766, kTrustIncome, &Income::NRLowerRateUKTax, Convert::Money),
    Store(8270, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8271, kTrustIncome, &Income::SOURCESTART, Convert::Date),
};

// Dividends have columns of their own, which keeps these amounts apart from the other lower rate
// income of node 8269, although both nodes write rows of type ESTATES.
constexpr FieldRule kEstate8272Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "ESTATES"),
    Store(5762, kTrustIncome, &Income::NRLowerRateDividendIncome, Convert::Money),
    Store(5763, kTrustIncome, &Income::NRLowerRateDividendUKTax, Convert::Money),
    Store(8273, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8274, kTrustIncome, &Income::SOURCESTART, Convert::Date),
};

// The estate counterpart of trust node 8253, with the same two amount columns. The date comes
// before the description, as in node 8258.
constexpr FieldRule kEstate8281Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "ESTATES"),
    Store(5756, kTrustIncome, &Income::BasicRateIncome, Convert::Money),
    Store(8282, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(8283, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(9182, kTrustIncome, &Income::BasicRateUKTax, Convert::Money),
};

// The estate counterpart of trust node 9762, filling LowerRateIncome and LowerRateUKTax. The
// description comes before the date here, and after it there.
constexpr FieldRule kEstate8285Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "ESTATES"),
    Store(5759, kTrustIncome, &Income::LowerRateIncome, Convert::Money),
    Store(8286, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8287, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(9183, kTrustIncome, &Income::LowerRateUKTax, Convert::Money),
};

// From this node on, the income tables keep one order: date, description, income, tax. For 9762
// these are 9763 to 9766, and 9767, which comes next, is stored only by kTrustsRules, in
// SA107Box7_6.
constexpr FieldRule kTrust9762Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "UKTRUSTS"),
    Store(9763, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(9764, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(9765, kTrustIncome, &Income::LowerRateIncome, Convert::Money),
    Store(9766, kTrustIncome, &Income::LowerRateUKTax, Convert::Money),
    CommonEffectsOnly(9767),
};

// Income and tax go to the NR lower rate columns, and 9776 is stored by kTrustsRules alone, in
// SA107Box7_12.
constexpr FieldRule kTrust9771Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "UKTRUSTS"),
    Store(9772, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(9773, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(9774, kTrustIncome, &Income::NRLowerRateIncome, Convert::Money),
    Store(9775, kTrustIncome, &Income::NRLowerRateUKTax, Convert::Money),
    CommonEffectsOnly(9776),
};

// Fills the NR basic rate columns, as trust node 8258 does. The number after the tax, 9787, has a
// rule only in kTrustsRules, which puts it in SA107Box7_21.
constexpr FieldRule kEstate9782Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "ESTATES"),
    Store(9783, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(9784, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(9785, kTrustIncome, &Income::NRBasicRateIncome, Convert::Money),
    Store(9786, kTrustIncome, &Income::NRBasicRateUKTax, Convert::Money),
};

// The only table that fills the RateApplicableToTrust columns. Its field 9797 is likewise left to
// kTrustsRules, for SA107Box7_30.
constexpr FieldRule kEstate9792Rules[] = {
    Fixed(kEachField, kTrustIncome, &Income::TYPE, "ESTATES"),
    Store(9793, kTrustIncome, &Income::SOURCESTART, Convert::Date),
    Store(9794, kTrustIncome, &Income::DESCRIPTN, Convert::Text),
    Store(9795, kTrustIncome, &Income::RateApplicableToTrustIncome, Convert::Money),
    Store(9796, kTrustIncome, &Income::RateApplicableToTrustTax, Convert::Money),
};

// Fields 8613 and 10342 each feed two places: a disposal row with its type, amount and category, 5
// or 6, and the box on the tax form. Neither row is counted in a section, as no rule here calls
// CountInSection. Fields 5775 and 5776 only warn; boxes 8_7 and 8_8 are stored from 10358 and
// 9534. The flags differ in their test: a 2 in 10315 sets SA108PageFlag, while a 2 in 10377 leaves
// SA108Box8_B untouched.
constexpr FieldRule kCapitalGainsRules[] = {
    Warn(5775, kCapitalGainsBox8_7Warning),
    Warn(5776, kCapitalGainsBox8_8Warning),
    Warn(5777, kCapitalGainsBox8_9Warning),
    Store(5777, kTaxForm, &Tax::SA108Box8_9, Convert::Money),
    Warn(5778, kCapitalGainsBox8_18Warning),
    Store(5778, kTaxForm, &Tax::SA108Box8_18, Convert::Money),
    Store(5780, kTaxForm, &Tax::OldCGTLossBFWD, Convert::Money),
    Warn(5783, kCapitalGainsBox8_13AWarning),
    Store(5783, kTaxForm, &Tax::SA108Box8_13A, Convert::Money),
    Store(5785, kTaxForm, &Tax::CGTLossBFWD, Convert::Money),
    Warn(6998, kCapitalGainsBox8_12Warning),
    Store(6998, kTaxForm, &Tax::SA108Box8_12, Convert::Money),
    Warn(7007, kCapitalGainsBox8_13BWarning),
    Store(7007, kTaxForm, &Tax::SA108Box8_13B, Convert::Money),
    Warn(7021, kCapitalGainsBox8_15Warning),
    Store(7021, kTaxForm, &Tax::SA108Box8_15, Convert::Money),
    Fixed(8613, kBox8_4ARow, &Cgt::TYPE, "CH_ASSET"),
    Store(8613, kBox8_4ARow, &Cgt::OFFSYSGAIN, Convert::Money),
    Fixed(8613, kBox8_4ARow, &Cgt::nCategory, 5),
    Store(8613, kTaxForm, &Tax::SA108Box8_4A, Convert::Money),
    Store(8657, kTaxForm, &Tax::SA108Box8_3, Convert::Money),
    Warn(8934, kCapitalGainsBox8_14Warning),
    Store(8934, kTaxForm, &Tax::SA108Box8_14, Convert::Money),
    Store(9529, kTaxForm, &Tax::SA108Box8_U, Convert::Money),
    Store(9530, kTaxForm, &Tax::SA108Box8_L, Convert::Money),
    Store(9532, kTaxForm, &Tax::SA108Box8_O, Convert::Money),
    Store(9534, kTaxForm, &Tax::SA108Box8_8, Convert::Money),
    Store(9536, kTaxForm, &Tax::SA108Box8_10, Convert::Money),
    Store(9537, kTaxForm, &Tax::SA108Box8_11, Convert::Money),
    Warn(9541, kCapitalGainsBox8_13Warning),
    Store(9541, kTaxForm, &Tax::SA108Box8_13, Convert::Money),
    Warn(9544, kCapitalGainsBox8_16Warning),
    Store(9544, kTaxForm, &Tax::SA108Box8_16, Convert::Money),
    Warn(9545, kCapitalGainsBox8_17Warning),
    Store(9545, kTaxForm, &Tax::SA108Box8_17, Convert::Money),
    Warn(9547, kCapitalGainsBox8_19Warning),
    Store(9547, kTaxForm, &Tax::SA108Box8_19, Convert::Money),
    Warn(9548, kCapitalGainsBox8_20Warning),
    Store(9548, kTaxForm, &Tax::SA108Box8_20, Convert::Money),
    Warn(9549, kCapitalGainsBox8_21Warning),
    Store(9549, kTaxForm, &Tax::SA108Box8_21, Convert::Money),
    Store(9876, kTaxForm, &Tax::SA108Box8_1, Convert::Money),
    Store(9877, kTaxForm, &Tax::SA108Box8_F2, Convert::Money),
    Store(9878, kTaxForm, &Tax::SA108Box8_F3, Convert::Money),
    Store(9880, kTaxForm, &Tax::SA108Box8_F5, Convert::Money),
    Store(9882, kTaxForm, &Tax::SA108Box8_F7, Convert::Money),
    Store(10275, kTaxForm, &Tax::SA108Box8_Q, Convert::Money),
    When(kNotZero, Fixed(10315, kTaxForm, &Tax::SA108PageFlag, 1)),
    Fixed(10342, kBox8_4BRow, &Cgt::TYPE, "CH_ASSET"),
    Store(10342, kBox8_4BRow, &Cgt::OFFSYSGAIN, Convert::Money),
    Fixed(10342, kBox8_4BRow, &Cgt::nCategory, 6),
    Store(10342, kTaxForm, &Tax::SA108Box8_4B, Convert::Money),
    Store(10344, kTaxForm, &Tax::SA108Box8_22, Convert::Text),
    Store(10347, kTaxForm, &Tax::SA108Box8_F6, Convert::Money),
    Store(10354, kTaxForm, &Tax::SA108Box8_4, Convert::Money),
    Store(10355, kTaxForm, &Tax::SA108Box8_5, Convert::Money),
    Store(10356, kTaxForm, &Tax::SA108Box8_6, Convert::Money),
    Store(10357, kTaxForm, &Tax::SA108Box8_2, Convert::Money),
    Store(10358, kTaxForm, &Tax::SA108Box8_7, Convert::Money),
    When(Equals(1), Fixed(10377, kTaxForm, &Tax::SA108Box8_B, 1)),
    When(Equals(1), Fixed(10378, kTaxForm, &Tax::SA108Box8_G, 1)),
    When(Equals(1), Fixed(10763, kTaxForm, &Tax::SA108Box8_C, 1)),
    Store(11546, kTaxForm, &Tax::SA108Box8_T, Convert::Money),
    Store(11674, kTaxForm, &Tax::SA108Box8_F4, Convert::Money),
};

// The count is tied to each field but limited by WhenOpened to the one that opens the row; without
// that limit an asset with ten fields would count ten times. Field 9522 does two things: its
// presence sets bConnected to 1 whatever the text says, and the text itself goes to
// ConnectedDetails. Node 8577 reuses some of these numbers, such as 9513 and 10268, but has its
// own for the description, dates and prices.
constexpr FieldRule kChargeableAssetRules[] = {
    Fixed(kEachField, kAsset, &Cgt::TYPE, "CH_ASSET"),
    WhenOpened(Handle(kEachField, kAsset, CountInSection<&ReturnData::CgtSection1Count>)),
    Store(8579, kAsset, &Cgt::DESCRIPTN, Convert::Text),
    Store(8583, kAsset, &Cgt::UnquotedShares, Convert::YesNo),
    Store(8584, kAsset, &Cgt::Estimate, Convert::YesNo),
    Store(8585, kAsset, &Cgt::bHeldAt31March82, Convert::YesNo),
    Store(8588, kAsset, &Cgt::DISPDATE, Convert::Date),
    Store(8592, kAsset, &Cgt::DISPPRICE, Convert::Money),
    Handle(8597, kAsset, StoreTaperPercentage),
    Store(8599, kAsset, &Cgt::TaxReturnNotes, Convert::Text),
    Store(8619, kAsset, &Cgt::TOTALGAIN, Convert::Money),
    Store(8620, kAsset, &Cgt::ReliefClaimed, Convert::YesNo),
    Store(8625, kAsset, &Cgt::Box1_13, Convert::Money),
    Store(8627, kAsset, &Cgt::Box1_14, Convert::Money),
    Store(8646, kAsset, &Cgt::Box1_15, Convert::Money),
    Store(8647, kAsset, &Cgt::Box1_16, Convert::Money),
    Store(8655, kAsset, &Cgt::Box1_12, Convert::Money),
    Store(9105, kAsset, &Cgt::bBusinessAsset, Convert::YesNo),
    Store(9513, kAsset, &Cgt::Box8_L1, Convert::Text),
    Store(9521, kAsset, &Cgt::TransactionInfo, Convert::Text),
    Fixed(9522, kAsset, &Cgt::bConnected, 1),
    Store(9522, kAsset, &Cgt::ConnectedDetails, Convert::Text),
    Store(9523, kAsset, &Cgt::EstimateDetails, Convert::Text),
    Store(10258, kAsset, &Cgt::bFormCG34, Convert::YesNo),
    Store(10268, kAsset, &Cgt::nCategory, Convert::Whole),
    Store(11565, kAsset, &Cgt::dtDateOfAcquisition, Convert::Date),
};

// Section 3 lists the disposals that made a loss: the entered loss becomes a negative
// gain.
constexpr FieldRule kSection3AssetRules[] = {
    Fixed(kEachField, kAsset, &Cgt::TYPE, "CH_ASSET"),
    Fixed(kEachField, kAsset, &Cgt::Section3Mark, 1),
    WhenOpened(Handle(kEachField, kAsset, CountInSection<&ReturnData::CgtSection3Count>)),
    Store(8580, kAsset, &Cgt::DESCRIPTN, Convert::Text),
    Store(8603, kAsset, &Cgt::UnquotedShares, Convert::YesNo),
    Store(8604, kAsset, &Cgt::Estimate, Convert::YesNo),
    Store(8605, kAsset, &Cgt::bHeldAt31March82, Convert::YesNo),
    Store(8607, kAsset, &Cgt::DISPPRICE, Convert::Money),
    Store(8608, kAsset, &Cgt::ReliefClaimed, Convert::YesNo),
    Store(8609, kAsset, &Cgt::TOTALGAIN, Convert::NegatedMoney),
    Store(8609, kAsset, &Cgt::OFFSYSGAIN, Convert::NegatedMoney),
    Store(9513, kAsset, &Cgt::Box8_L1, Convert::Text),
    Store(9521, kAsset, &Cgt::TransactionInfo, Convert::Text),
    Fixed(9522, kAsset, &Cgt::bConnected, 1),
    Store(9522, kAsset, &Cgt::ConnectedDetails, Convert::Text),
    Store(9523, kAsset, &Cgt::EstimateDetails, Convert::Text),
    Store(10258, kAsset, &Cgt::bFormCG34, Convert::YesNo),
    Store(10268, kAsset, &Cgt::nCategory, Convert::Whole),
    Store(10316, kAsset, &Cgt::DISPDATE, Convert::Date),
    Store(10318, kAsset, &Cgt::TaxReturnNotes, Convert::Text),
    Store(11568, kAsset, &Cgt::dtDateOfAcquisition, Convert::Date),
};

// A table takes effect only once it is listed here, since nothing else leaves this file. The
// number must be that of the node whose fields the table names: the income tables differ in little
// else, so a swapped pair would still compile.
constexpr NodeRules kNodes[] = {
    {5851, kTrustsRules},
    {8253, kTrust8253Rules},
    {8258, kTrust8258Rules},
    {8269, kEstate8269Rules},
    {8272, kEstate8272Rules},
    {8281, kEstate8281Rules},
    {8285, kEstate8285Rules},
    {9762, kTrust9762Rules},
    {9771, kTrust9771Rules},
    {9782, kEstate9782Rules},
    {9792, kEstate9792Rules},
    {5852, kCapitalGainsRules},
    {8576, kChargeableAssetRules},
    {8577, kSection3AssetRules},
};

}  // namespace

// The list and the tables it names are constants that last as long as the program, so the result
// stays usable even where it merely refers to them.
RuleTable TrustsAndCapitalGainsRules() { return kNodes; }

}  // namespace consumer
