/*
 * Maps the numbered fields of a tax return onto the rows and totals the program keeps, using
 * constant tables instead of branching code. TaxReturnRules hands out kNodes, which ties each node
 * number to its own array of rules. Where a value needs more than a plain store, a rule names a
 * handler, which reads the RuleCall and casts its row without a test, so the row named in the rule
 * must be of the type the handler expects. Two handlers share the integer
 * kWholeAllowanceTransferred, through which fields 5171 and 5172 outrank 7590 and 7597.
 */
#include "app/consumer/tax_return_rules.h"

#include "app/consumer/field_value.h"
#include "app/consumer/import_warnings.h"
#include "app/consumer/return_rows.h"

#include <optional>

namespace consumer {

namespace {

using Client = CBrelClientSet;
using Dynamic = CBrelDynamicSet;
using Income = CBrelIncomeSet;
using Loan = CBrelPropLoanSet;
using Outgoing = CBrelOtherOutSet;
using Pension = CBrelPensionSet;
using Personal = CBrelPersonalSet;
using Plan = CBrelPlanSet;
using Residence = CBrelResidenceSet;
using Tax = CBrelTaxFormSet;
using Union = CBrelTUnionSet;

// The position in the list cannot be worked out from the field number. Fields 5043 to 5055 fill 1
// to 13, field 8984 fills 14, 5057 to 5065 go on with 15 to 23, and 5072 to 5074 end with 24 to
// 26. Each of these positions has one field, so a new rule that reuses one would have two fields
// writing the same amount.
constexpr auto kQ10 = AmountListOf<&Tax::Q10Amounts>();
// Positions 1 to 13 follow fields 5077 to 5089 in step, so 5080 goes to 4 and 5089 to 13. The
// fields up to 5085 put the same money in a pension row as well, so a change to one of them has to
// cover both places.
constexpr auto kQ11 = AmountListOf<&Tax::Q11Amounts>();
// Field order and position differ here: 8331 fills 1, 8308 fills 2, 8330 fills 3, 8313 fills 4 and
// 8312 fills 5. Positions 1, 3 and 6, from fields 8331, 8330 and 9580, are guarded by kAboveZero
// and converted with MoneyFromWhole, so a zero or negative value writes nothing there; the other
// nine use Money without a condition.
constexpr auto kQ12 = AmountListOf<&Tax::Q12Amounts>();
constexpr auto kQ13 = AmountListOf<&Tax::Q13Amounts>();
// Fields 5114 to 5120 fill positions 1 to 7, 5122 and 5123 fill 8 and 9, and 5129 and 5130 fill 10
// and 11. Of the retirement-annuity fields only 5114 puts its amount in the plan row too; 5115 to
// 5118 give that row just TYPE and STATUS, so their amounts are found in this list alone.
constexpr auto kQ14 = AmountListOf<&Tax::Q14Amounts>();
// Positions 1, 3, 4 and 10 have a detail row behind them, opened through kNewLoan, kNewOutgoing or
// kNewUnion. Their fields, 5135, 11498, 11499 and 5144, need both kinds of rule, or the amount is
// lost from one side.
constexpr auto kQ15 = AmountListOf<&Tax::Q15Amounts>();
constexpr auto kQ15A = AmountListOf<&Tax::Q15AAmounts>();
constexpr auto kSA105 = AmountListOf<&Tax::SA105Amounts>();

// A field that uses this opens a row of its own, and all its pension rules fill that one row: 5077
// with 120.50 gives NARRATIVE "Retirement Pensions", TYPE "RETIRPEN" and ACTTOTAL 120.50. Fields
// 5077 to 5083 each have a different TYPE, so a further benefit needs its own set of rules under
// one field number.
constexpr auto kStateBenefit = NewRow(kPensionRows);
// Both incapacity-benefit fields land in one row.
constexpr auto kIncapacityBenefit =
    FoundOrNewRow(kPensionRows, &Pension::NARRATIVE, "Taxable Incapacity Benefit");
// Fields 5092 and 5093 fill one income row between them, the first giving AMOUNT and the second
// CLAIMEXMPT; a new row for each would part the two figures. Both write TYPE "MAINTENC", so the
// row has its type even when only one of them is present.
constexpr auto kMaintenance = CurrentRow(kIncomeRows);
// All the retirement-annuity fields of a return share one plan row.
constexpr auto kRetirementAnnuity = SharedRow(kPlanRows, &ReturnData::CurrentPlanRow);
// Fields 5119, 5129 and 5130 get separate rows, because in a shared one each would overwrite the
// TYPE of the one before. The amount goes to NOWGROSS for the first two but to ALLOWABLE for 5130,
// so a copied rule must be checked for the right member.
constexpr auto kNewPlan = NewRow(kPlanRows);
// Field 5135 supplies a single figure, which is written to AMOUNT, ALLOWABLE and INTRSTPAID alike:
// 900 makes all three 900, and kQ15[1] as well.
constexpr auto kNewLoan = NewRow(kPropLoanRows);
// Four fields open such a row, and TYPE tells the rows apart afterwards. 5141 and 5142 put their
// amount in NETAMT, while 11498 and 11499 put it in GROSSAMT, so the member has to be chosen along
// with the type.
constexpr auto kNewOutgoing = NewRow(kOtherOutRows);
constexpr auto kNewUnion = NewRow(kTUnionRows);
// Serves node 6247, where fields 5087, 5088 and 8359 together describe one pension. They write to
// the current row, not to a new one each, so that TAXDEDUCT, ACTTOTAL and NARRATIVE end up side by
// side.
constexpr auto kOtherPension = CurrentRow(kPensionRows);

// Once field 5171 or 5172 has transferred the whole allowance, the choice of fields
// 7590 and 7597 no longer sets the transfer type.
constexpr NodeInteger kWholeAllowanceTransferred = NodeInteger::Further5;

// Runs for field 9061 on the client row and for 5151 and 5158 on the spouse row, both of which are
// Client rows, as the cast requires. The rules beside it settle the sexes: 5151 sets the spouse to
// "F", while 5158 sets the spouse to "M" and the client to "F".
void SplitName(const RuleCall& call) { static_cast<Client&>(*call.row).SplitClientName(call.text); }

// Leaves a mark for ChooseTransferType, so that the order of the fields does not change the
// result. If 5171 comes first, a later 7590 is ignored; if 7590 comes first with 2, "PERSHALF" is
// written and then replaced by the "PERSAll" of 5171. The rules for this handler name no row, so
// it must not touch call.row. They also depend on kNotZero, so a 0 in 5171 or 5172 sets neither
// the mark nor the type.
void MarkWholeAllowanceTransferred(const RuleCall& call) {
  call.integers[kWholeAllowanceTransferred] = 1;
}

// Serves fields 7590 and 7597 alike; if both are present and no mark is set, the later valid
// choice stands. The early return holds back MCATransferType alone: Flag7590A, Flag7590B and their
// 7597 counterparts have rules of their own, which do not look at the mark.
void ChooseTransferType(const RuleCall& call) {
  if (call.integers[kWholeAllowanceTransferred] != 0) return;
  // The position in the array is the value of the field: 0 gives "PERSAll", 1 "PERSAUTO" and 2
  // "PERSHALF". The order is therefore part of the import format, and a fourth type would also
  // need the loop bound of 3 raised.
  constexpr const char* kTypes[] = {"PERSAll", "PERSAUTO", "PERSHALF"};
  const std::optional<double> choice = ValueAsReal(call.value);
  for (int index = 0; index < 3; ++index) {
    // An empty optional compares unequal to every index, and so do 1.5 and 3, so a value that
    // yields no number or names no type leaves MCATransferType as it was.
    if (choice == index) static_cast<Personal&>(*call.row).MCATransferType = kTypes[index];
  }
}

// "123/AB45678": the office number, then the reference. Without a "/" the whole text
// is the office number.
void SplitTaxOffice(const RuleCall& call) {
  Tax& form = static_cast<Tax&>(*call.row);
  const std::size_t slash = call.text.find('/');
  // For "123/AB45678" slash is 3, which takes "123". When there is no slash, find gives npos and
  // substr(0, npos) is the whole text, so this line needs no test.
  form.Field9069Office = call.text.substr(0, slash);
  // Here npos does need a test, because npos + 1 wraps to 0 and would make the whole text the
  // reference too. For "123/AB45678" the part from position 4, "AB45678", is trimmed and stored.
  // "123/" also starts at 4, the very end, which substr allows, and gives an empty reference. Only
  // the first slash divides, so "123/A/B" keeps "A/B".
  form.Field9069Reference =
      slash == std::string::npos ? "" : Trimmed(std::string_view(call.text).substr(slash + 1));
}

// The return counts the kinds of change from 1, the residence row from 0.
void StoreRelevantChange(const RuleCall& call) {
  constexpr Target kChange = MemberOf(&Residence::nRelevantChangeDuringYear);
  if (const std::optional<long long> number = ValueAsWhole(call.value)) {
    // Field 5826 with 1 stores 0, 2 stores 1 and 3 stores 2. A 0 stays 0, where plain subtraction
    // would give -1, so 0 and 1 end as the same stored value. A value that yields no whole number
    // skips the write, while Flag5826 and HasResidence are still set by their own rules.
    TargetWriter(kChange, call.data, call.row).Whole(*number == 0 ? 0 : *number - 1);
  }
}

// One value of field 5144 ends in two places with different amounts: 45.00 puts 90.00 in PREMIUM
// of the new union row, while a separate Store rule puts 45.00 in kQ15[10]. The doubling belongs
// to the row alone.
void StoreTwicePremium(const RuleCall& call) {
  static_cast<Union&>(*call.row).PREMIUM = ValueAsMoney(call.value) * 2;
}

// Rules stand in ascending field order, those of one field together. A lone When writes nothing if
// its test fails: 5551 sets SA100Box2 on 2 and otherwise leaves it alone, whereas the pair for
// 5884 writes "1" or "0". Some tests turn the answer round, so 7833 with 0 sets
// bNotResidentUKThisYear to 1 and with 1 sets it to 0. Fields 9074 and 9083 both write Box4_23, so
// the later one stands. A new residence field needs its own HasResidence rule, which for 7832 is
// the only rule.
constexpr FieldRule kTaxReturnRules[] = {
    Store(5043, kTaxForm, kQ10[1], Convert::Money),
    Store(5044, kTaxForm, kQ10[2], Convert::Money),
    Store(5045, kTaxForm, kQ10[3], Convert::Money),
    Store(5046, kTaxForm, kQ10[4], Convert::Money),
    Store(5047, kTaxForm, kQ10[5], Convert::Money),
    Store(5048, kTaxForm, kQ10[6], Convert::Money),
    Store(5049, kTaxForm, kQ10[7], Convert::Money),
    Store(5050, kTaxForm, kQ10[8], Convert::Money),
    Store(5051, kTaxForm, kQ10[9], Convert::Money),
    Store(5052, kTaxForm, kQ10[10], Convert::Money),
    Store(5053, kTaxForm, kQ10[11], Convert::Money),
    Store(5054, kTaxForm, kQ10[12], Convert::Money),
    Store(5055, kTaxForm, kQ10[13], Convert::Money),
    Store(5057, kTaxForm, kQ10[15], Convert::Money),
    Store(5058, kTaxForm, kQ10[16], Convert::Money),
    Store(5059, kTaxForm, kQ10[17], Convert::Money),
    Store(5060, kTaxForm, kQ10[18], Convert::Money),
    Store(5061, kTaxForm, kQ10[19], Convert::Money),
    Store(5062, kTaxForm, kQ10[20], Convert::Money),
    Store(5063, kTaxForm, kQ10[21], Convert::Money),
    Store(5064, kTaxForm, kQ10[22], Convert::Money),
    Store(5065, kTaxForm, kQ10[23], Convert::Money),
    Store(5072, kTaxForm, kQ10[24], Convert::Money),
    Store(5073, kTaxForm, kQ10[25], Convert::Money),
    Store(5074, kTaxForm, kQ10[26], Convert::Money),

    // State benefits: one pension row per kind of benefit.
    Fixed(5077, kStateBenefit, &Pension::NARRATIVE, "Retirement Pensions"),
    Fixed(5077, kStateBenefit, &Pension::PAYERNAME, "State Pension"),
    Fixed(5077, kStateBenefit, &Pension::TYPE, "RETIRPEN"),
    Store(5077, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5077, kTaxForm, kQ11[1], Convert::Money),
    Fixed(5078, kStateBenefit, &Pension::NARRATIVE, "Widow's Pensions"),
    Fixed(5078, kStateBenefit, &Pension::PAYERNAME, ""),
    Fixed(5078, kStateBenefit, &Pension::TYPE, "WIDOWPEN"),
    Store(5078, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5078, kTaxForm, kQ11[2], Convert::Money),
    Fixed(5079, kStateBenefit, &Pension::NARRATIVE, "Widowed Mother's Allowance"),
    Fixed(5079, kStateBenefit, &Pension::PAYERNAME, ""),
    Fixed(5079, kStateBenefit, &Pension::TYPE, "WMOTHAL"),
    Store(5079, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5079, kTaxForm, kQ11[3], Convert::Money),
    Fixed(5080, kStateBenefit, &Pension::NARRATIVE, "Industrial Death Benefit"),
    Fixed(5080, kStateBenefit, &Pension::PAYERNAME, ""),
    Fixed(5080, kStateBenefit, &Pension::TYPE, "INDDTBEN"),
    Store(5080, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5080, kTaxForm, kQ11[4], Convert::Money),
    Fixed(5081, kStateBenefit, &Pension::NARRATIVE, "Job Seekers Allowance"),
    Fixed(5081, kStateBenefit, &Pension::PAYERNAME, ""),
    Fixed(5081, kStateBenefit, &Pension::TYPE, "JOBSEEKA"),
    Store(5081, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5081, kTaxForm, kQ11[5], Convert::Money),
    Fixed(5082, kStateBenefit, &Pension::NARRATIVE, "Invalid Care Allowance"),
    Fixed(5082, kStateBenefit, &Pension::PAYERNAME, ""),
    Fixed(5082, kStateBenefit, &Pension::TYPE, "INVALLOW"),
    Store(5082, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5082, kTaxForm, kQ11[6], Convert::Money),
    Fixed(5083, kStateBenefit, &Pension::NARRATIVE, "SSP/SMP Paid By DSS"),
    Fixed(5083, kStateBenefit, &Pension::PAYERNAME, ""),
    Fixed(5083, kStateBenefit, &Pension::TYPE, "SSPSMP"),
    Store(5083, kStateBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5083, kTaxForm, kQ11[7], Convert::Money),
    WhenOpened(Fixed(5084, kIncapacityBenefit, &Pension::PAYERNAME, "")),
    WhenOpened(Fixed(5084, kIncapacityBenefit, &Pension::TYPE, "TXINCBEN")),
    Store(5084, kIncapacityBenefit, &Pension::TAXDEDUCT, Convert::Money),
    Store(5084, kTaxForm, kQ11[8], Convert::Money),
    WhenOpened(Fixed(5085, kIncapacityBenefit, &Pension::PAYERNAME, "")),
    WhenOpened(Fixed(5085, kIncapacityBenefit, &Pension::TYPE, "TXINCBEN")),
    Store(5085, kIncapacityBenefit, &Pension::ACTTOTAL, Convert::Money),
    Store(5085, kTaxForm, kQ11[9], Convert::Money),
    Store(5086, kTaxForm, kQ11[10], Convert::Money),
    Store(5087, kTaxForm, kQ11[11], Convert::Money),
    Store(5088, kTaxForm, kQ11[12], Convert::Money),
    Store(5089, &ReturnData::OtherPensionAmount, Convert::Money),
    Store(5089, kTaxForm, kQ11[13], Convert::Money),

    Fixed(5092, kMaintenance, &Income::TYPE, "MAINTENC"),
    Store(5092, kMaintenance, &Income::AMOUNT, Convert::Money),
    Fixed(5093, kMaintenance, &Income::TYPE, "MAINTENC"),
    Store(5093, kMaintenance, &Income::CLAIMEXMPT, Convert::Money),
    Store(5101, kTaxForm, kQ12[10], Convert::Money),
    Store(5102, kTaxForm, kQ12[11], Convert::Money),
    Store(5103, kTaxForm, kQ12[12], Convert::Money),
    Store(5106, kTaxForm, kQ13[1], Convert::Money),
    Store(5107, kTaxForm, kQ13[2], Convert::Money),
    Store(5108, kTaxForm, kQ13[3], Convert::Money),
    Warn(5109, kLossesWarning),
    Store(5109, kTaxForm, kQ13[4], Convert::Money),
    Warn(5110, kLossesWarning),
    Store(5110, kTaxForm, kQ13[5], Convert::Money),
    Warn(5111, kLossesWarning),
    Store(5111, kTaxForm, kQ13[6], Convert::Money),

    // Reliefs.
    Fixed(5114, kRetirementAnnuity, &Plan::TYPE, "RETANNU"),
    Fixed(5114, kRetirementAnnuity, &Plan::STATUS, "SELFEMP"),
    Store(5114, kRetirementAnnuity, &Plan::NOWGROSS, Convert::Money),
    Warn(5114, kRetirementAnnuityWarning),
    Store(5114, kTaxForm, kQ14[1], Convert::Money),
    Fixed(5115, kRetirementAnnuity, &Plan::TYPE, "RETANNU"),
    Fixed(5115, kRetirementAnnuity, &Plan::STATUS, "SELFEMP"),
    Warn(5115, kBox14_2Warning),
    Store(5115, kTaxForm, kQ14[2], Convert::Money),
    Fixed(5116, kRetirementAnnuity, &Plan::TYPE, "RETANNU"),
    Fixed(5116, kRetirementAnnuity, &Plan::STATUS, "SELFEMP"),
    Warn(5116, kBox14_3Warning),
    Store(5116, kTaxForm, kQ14[3], Convert::Money),
    Fixed(5117, kRetirementAnnuity, &Plan::TYPE, "RETANNU"),
    Fixed(5117, kRetirementAnnuity, &Plan::STATUS, "SELFEMP"),
    Warn(5117, kBox14_4Warning),
    Store(5117, kTaxForm, kQ14[4], Convert::Money),
    Fixed(5118, kRetirementAnnuity, &Plan::TYPE, "RETANNU"),
    Fixed(5118, kRetirementAnnuity, &Plan::STATUS, "SELFEMP"),
    Store(5118, kTaxForm, kQ14[5], Convert::Money),
    Fixed(5119, kNewPlan, &Plan::TYPE, "PERSPEN"),
    Fixed(5119, kNewPlan, &Plan::STATUS, "SELFEMP"),
    Store(5119, kNewPlan, &Plan::NOWGROSS, Convert::Money),
    Warn(5119, kPersonalPensionWarning),
    Store(5119, kTaxForm, kQ14[6], Convert::Money),
    Warn(5120, kBox14_7Warning),
    Store(5120, kTaxForm, kQ14[7], Convert::Money),
    Warn(5122, kBox14_9Warning),
    Store(5122, kTaxForm, kQ14[8], Convert::Money),
    Store(5123, kTaxForm, kQ14[9], Convert::Money),
    Fixed(5129, kNewPlan, &Plan::TYPE, "DOCDENSA"),
    Fixed(5129, kNewPlan, &Plan::STATUS, "SELFEMP"),
    Store(5129, kNewPlan, &Plan::NOWGROSS, Convert::Money),
    Store(5129, kTaxForm, kQ14[10], Convert::Money),
    Fixed(5130, kNewPlan, &Plan::TYPE, "FRESTAND"),
    Fixed(5130, kNewPlan, &Plan::STATUS, "SELFEMP"),
    Store(5130, kNewPlan, &Plan::ALLOWABLE, Convert::Money),
    Store(5130, kTaxForm, kQ14[11], Convert::Money),
    Fixed(5135, kNewLoan, &Loan::TYPE, "IMPROV"),
    Store(5135, kNewLoan, &Loan::AMOUNT, Convert::Money),
    Store(5135, kNewLoan, &Loan::ALLOWABLE, Convert::Money),
    Store(5135, kNewLoan, &Loan::INTRSTPAID, Convert::Money),
    Fixed(5135, kNewLoan, &Loan::PURPOSE, 7),
    Store(5135, kTaxForm, kQ15[1], Convert::Money),
    Fixed(5141, kNewOutgoing, &Outgoing::TYPE, "CHARCOV"),
    Store(5141, kNewOutgoing, &Outgoing::NETAMT, Convert::Money),
    Store(5141, kTaxForm, kQ15A[6], Convert::Money),
    Fixed(5142, kNewOutgoing, &Outgoing::TYPE, "GIFTAID"),
    Store(5142, kNewOutgoing, &Outgoing::NETAMT, Convert::Money),
    Store(5142, kTaxForm, kQ15A[1], Convert::Money),
    Warn(5143, kPostCessationWarning),
    Store(5143, kTaxForm, kQ15[8], Convert::Money),
    Handle(5144, kNewUnion, StoreTwicePremium),
    Store(5144, kTaxForm, kQ15[10], Convert::Money),

    // Personal details, the spouse and allowances.
    Store(5147, kClient, &Client::Blindness, Convert::DateIfSet),
    Store(5148, kPersonal, &Personal::AuthName, Convert::Text),
    Fixed(5151, &ReturnData::HasSpouse, 1),
    Handle(5151, kSpouse, SplitName),
    Fixed(5151, kSpouse, &Client::SEX, "F"),
    Store(5152, kDynamic, &Dynamic::MARRIAGE, Convert::DateIfSet),
    Store(5153, kSpouse, &Client::DOB, Convert::DateIfSet),
    Store(5155, kSpouse, &Client::TAXREF, Convert::Text),
    Store(5157, kDynamic, &Dynamic::MARRIAGE, Convert::DateIfSet),
    Fixed(5158, &ReturnData::HasSpouse, 1),
    Handle(5158, kSpouse, SplitName),
    Fixed(5158, kSpouse, &Client::SEX, "M"),
    Fixed(5158, kClient, &Client::SEX, "F"),
    Store(5170, kSpouse, &Client::Death, Convert::DateIfSet),
    When(kNotZero, Fixed(5171, kPersonal, &Personal::MCATransferType, "PERSAll")),
    When(kNotZero, Handle(5171, MarkWholeAllowanceTransferred)),
    When(kNotZero, Fixed(5172, kPersonal, &Personal::MCATransferType, "PERSAll")),
    When(kNotZero, Handle(5172, MarkWholeAllowanceTransferred)),
    Store(5173, kPersonal, &Personal::BPRToSpouse, Convert::Money),
    Store(5173, kTaxForm, &Tax::SA100Box16_16, Convert::Money),
    Warn(5174, kSurplusAllowanceWarning),
    Store(5174, kTaxForm, &Tax::SA100Box16_17, Convert::Money),

    // Tax paid, refunds and repayment.
    Warn(5177, kTaxRefundedWarning),
    Store(5177, kTaxForm, &Tax::SA100Box20_1, Convert::Money),
    Store(5179, kTaxForm, &Tax::SA100Box18_1, Convert::Money),
    Store(5180, kTaxForm, &Tax::SA100Box18_2, Convert::Money),
    Store(5182, kTaxForm, &Tax::SA100Box18_4, Convert::Money),
    Store(5186, kTaxForm, &Tax::SA100Box18_8, Convert::Money),
    Store(5192, kTaxForm, &Tax::SA100Box19B_3, Convert::Text),
    Store(5193, kTaxForm, &Tax::SA100Box19B_5, Convert::Text),
    Store(5194, kTaxForm, &Tax::SA100Box19B_6, Convert::Text),
    Store(5195, kTaxForm, &Tax::SA100Box19B_4, Convert::Text),
    Store(5196, kTaxForm, &Tax::SA100Box19B_7, Convert::Text),
    Store(5197, kTaxForm, &Tax::SA100Box19B_12a, Convert::Text),
    When(kNotZero, Fixed(5198, kTaxForm, &Tax::Field5198, "1")),
    When(kZero, Fixed(5198, kTaxForm, &Tax::Field5198, "0")),
    Store(5199, kTaxForm, &Tax::Field5199, Convert::Text),
    Store(5200, kTaxForm, &Tax::SA100Box19B_13a, Convert::TrimmedText),
    Store(5203, kClient, &Client::Contact1, Convert::Text),
    Store(5204, kClient, &Client::Box22_2, Convert::Text),
    When(Equals(1), Fixed(5205, kTaxForm, &Tax::SA100Box22_5, "S")),
    When(Equals(2), Fixed(5205, kTaxForm, &Tax::SA100Box22_5, "M")),
    When(Equals(3), Fixed(5205, kTaxForm, &Tax::SA100Box22_5, "W")),
    When(Equals(4), Fixed(5205, kTaxForm, &Tax::SA100Box22_5, "SE")),
    When(Equals(5), Fixed(5205, kTaxForm, &Tax::SA100Box22_5, "D")),
    Store(5206, kClient, &Client::DOB, Convert::DateIfSet),
    When(kNotZero, Fixed(5208, kTaxForm, &Tax::Field5208, "1")),
    When(kZero, Fixed(5208, kTaxForm, &Tax::Field5208, "0")),
    When(kNotZero, Fixed(5209, kTaxForm, &Tax::SA100Box23_2, 1)),
    When(kNotZero, Fixed(5211, kTaxForm, &Tax::SA100Box23_4, 1)),
    Store(5547, kTaxForm, &Tax::Field5547, Convert::Whole),

    // The questions of pages 1 and 2: a supplementary page is wanted on "yes" (2).
    When(Equals(2), Fixed(5550, kTaxForm, &Tax::SA100Box1, 1)),
    When(Equals(2), Fixed(5551, kTaxForm, &Tax::SA100Box2, 1)),
    When(Equals(2), Fixed(5552, kTaxForm, &Tax::SA100Box3, 1)),
    When(Equals(2), Fixed(5553, kTaxForm, &Tax::SA100Box4, 1)),
    When(Equals(2), Fixed(5554, kTaxForm, &Tax::SA100Box5, 1)),
    When(Equals(2), Fixed(5555, kTaxForm, &Tax::SA100Box6_0, 1)),
    When(Equals(2), Fixed(5556, kTaxForm, &Tax::SA100Box6_2, 1)),
    When(Equals(2), Fixed(5557, kTaxForm, &Tax::SA100Box7, 1)),
    When(Equals(1), Fixed(5558, kTaxForm, &Tax::SA100Box8_0, 1)),
    When(Equals(2), Fixed(5559, kTaxForm, &Tax::SA100Box8_1, 1)),
    When(Equals(2), Fixed(5560, kTaxForm, &Tax::SA100Box8_2, 1)),
    When(Equals(2), Fixed(5561, kTaxForm, &Tax::SA100Box9_0, 1)),
    Store(5562, kTaxForm, &Tax::SA100Box10_0, Convert::Whole),
    Store(5563, kTaxForm, &Tax::SA100Box11_0, Convert::Whole),
    Store(5564, kTaxForm, &Tax::SA100Box12_0, Convert::Whole),
    Store(5565, kTaxForm, &Tax::SA100Box13_0, Convert::Whole),
    Store(5566, kTaxForm, &Tax::SA100Box14_0, Convert::Whole),
    Store(5667, &ReturnData::UkRentAmount, Convert::Money),
    Store(5667, kTaxForm, kSA105[21], Convert::Money),
    Store(5796, kTaxForm, &Tax::SA100Box15_0, Convert::Whole),

    // Residence: every field of it marks the return as having a residence row.
    Fixed(5800, &ReturnData::HasResidence, 1),
    Store(5800, kResidence, &Residence::Box9_5, Convert::Whole),
    Fixed(5801, &ReturnData::HasResidence, 1),
    Store(5801, kResidence, &Residence::Box9_6, Convert::Whole),
    Fixed(5802, &ReturnData::HasResidence, 1),
    Store(5802, kResidence, &Residence::Box9_7, Convert::Whole),
    Fixed(5803, &ReturnData::HasResidence, 1),
    When(kNotZero, Fixed(5803, kResidence, &Residence::bDualResident, 1)),
    Fixed(5805, &ReturnData::HasResidence, 1),
    Store(5805, kResidence, &Residence::Box9_10, Convert::Whole),
    Fixed(5806, &ReturnData::HasResidence, 1),
    Store(5806, kResidence, &Residence::nDaysSpentUKThisYear, Convert::Whole),
    Fixed(5808, &ReturnData::HasResidence, 1),
    Fixed(5808, kResidence, &Residence::Box9_12, 1),
    When(Equals(1), Fixed(5808, kResidence, &Residence::bResidentUKPriorYear, 1)),
    Fixed(5809, &ReturnData::HasResidence, 1),
    Store(5809, kResidence, &Residence::nDaysSpentUKBetween, Convert::Whole),
    Fixed(5810, &ReturnData::HasResidence, 1),
    Store(5810, kResidence, &Residence::sCountryOfNationality, Convert::Text),
    Fixed(5811, &ReturnData::HasResidence, 1),
    Store(5811, kResidence, &Residence::sCountryOfResidence, Convert::Text),
    Fixed(5812, &ReturnData::HasResidence, 1),
    Fixed(5812, kResidence, &Residence::Box9_17, 1),
    When(kZero, Fixed(5812, kResidence, &Residence::bOrdinarilyResidentPriorYear, 1)),
    Fixed(5816, &ReturnData::HasResidence, 1),
    Fixed(5816, kResidence, &Residence::Box9_19, 1),
    Store(5816, kResidence, &Residence::nIntendedToStay3Years, Convert::Whole),
    Fixed(5819, &ReturnData::HasResidence, 1),
    Fixed(5819, kResidence, &Residence::Box9_22, 1),
    Store(5819, kResidence, &Residence::nIntendsToLiveOutsideUK, Convert::Whole),
    Fixed(5820, &ReturnData::HasResidence, 1),
    Store(5820, kResidence, &Residence::dtArrival, Convert::Date),
    Fixed(5821, &ReturnData::HasResidence, 1),
    Store(5821, kResidence, &Residence::dtDeparture, Convert::Date),
    Fixed(5822, &ReturnData::HasResidence, 1),
    Fixed(5822, kResidence, &Residence::Box9_27, 1),
    When(kZero, Fixed(5822, kResidence, &Residence::bSubmittedFullFacts, 1)),
    Fixed(5826, &ReturnData::HasResidence, 1),
    Fixed(5826, kResidence, &Residence::Flag5826, 1),
    Handle(5826, kResidence, StoreRelevantChange),
    Fixed(5827, &ReturnData::HasResidence, 1),
    Store(5827, kResidence, &Residence::sCountryOfDualResidence, Convert::Text),
    Fixed(5828, &ReturnData::HasResidence, 1),
    Fixed(5828, kResidence, &Residence::Box9_33, 1),
    When(Equals(1), Fixed(5828, kResidence, &Residence::bAlsoResidentPriorYear, 1)),

    Store(5847, kTaxForm, &Tax::SA100Box16_0, Convert::Whole),
    When(kNotZero, Fixed(5884, kTaxForm, &Tax::SA100Box21_0, "1")),
    When(kZero, Fixed(5884, kTaxForm, &Tax::SA100Box21_0, "0")),
    Store(6324, kClient, &Client::FIRSTNAMES, Convert::Text),
    Fixed(6324, &ReturnData::HasData, 1),
    Store(6373, kClient, &Client::NI, Convert::Text),
    Warn(6404, kTaxOfficeAddressWarning),
    Store(6404, kTaxForm, &Tax::SA100BoxF250, Convert::TrimmedText),
    Store(6405, kClient, &Client::ADDRESS, Convert::TrimmedText),
    Fixed(6407, kTaxForm, &Tax::Field6407, "1"),
    Store(6407, kTaxForm, &Tax::SA100Box24_2, Convert::Text),
    When(kNotZero, Fixed(6483, kTaxForm, &Tax::SA100Box9_1, 1)),
    Fixed(6993, &ReturnData::HasResidence, 1),
    Store(6993, kResidence, &Residence::cAmountDTR, Convert::Money),
    When(kNotZero, Fixed(6993, kResidence, &Residence::bClaimDTR, 1)),
    Store(7345, kTaxForm, &Tax::SA100Box18_5, Convert::Money),
    When(Equals(1), Fixed(7362, kTaxForm, &Tax::SA100Box6_1, 1)),
    Handle(7590, kPersonal, ChooseTransferType),
    When(Equals(2), Fixed(7590, kTaxForm, &Tax::Flag7590A, 1)),
    When(Equals(1), Fixed(7590, kTaxForm, &Tax::Flag7590B, 1)),
    Handle(7597, kPersonal, ChooseTransferType),
    When(Equals(2), Fixed(7597, kTaxForm, &Tax::Flag7597A, 1)),
    When(Equals(1), Fixed(7597, kTaxForm, &Tax::Flag7597B, 1)),
    When(Equals(1), Fixed(7611, kTaxForm, &Tax::SA100Box19B_1, 1)),
    When(Equals(4), Fixed(7611, kTaxForm, &Tax::SA100Box19B_2, 1)),
    When(Equals(2), Fixed(7611, kTaxForm, &Tax::SA100Box19B_8, 1)),
    When(Equals(5), Fixed(7611, kTaxForm, &Tax::SA100Box19B_9, 1)),
    When(Equals(1), Fixed(7662, kTaxForm, &Tax::SA100Box19_0, "1")),
    When(NotEquals(1), Fixed(7662, kTaxForm, &Tax::SA100Box19_0, "0")),
    Fixed(7796, &ReturnData::HasResidence, 1),
    Store(7796, kResidence, &Residence::Box9_1, Convert::Whole),
    Fixed(7831, &ReturnData::HasResidence, 1),
    Store(7831, kResidence, &Residence::mTaxReturnNotes, Convert::Text),
    Fixed(7832, &ReturnData::HasResidence, 1),
    Fixed(7833, &ReturnData::HasResidence, 1),
    When(kZero, Fixed(7833, kResidence, &Residence::bNotResidentUKThisYear, 1)),
    When(kNotZero, Fixed(7833, kResidence, &Residence::bNotResidentUKThisYear, 0)),
    Fixed(7836, &ReturnData::HasResidence, 1),
    When(kZero, Fixed(7836, kResidence, &Residence::bClaimPersonalAllowance, 1)),
    When(kNotZero, Fixed(7836, kResidence, &Residence::bClaimPersonalAllowance, 0)),
    Fixed(7838, &ReturnData::HasResidence, 1),
    When(kNotZero, Fixed(7838, kResidence, &Residence::bNotDomiciledInUK, 1)),
    Fixed(7839, &ReturnData::HasResidence, 1),
    When(kNotZero, Fixed(7839, kResidence, &Residence::bClaimSplitYear, 1)),
    Fixed(7841, &ReturnData::HasResidence, 1),
    When(kNotZero, Fixed(7841, kResidence, &Residence::Box9_11, 1)),

    Store(8308, kTaxForm, kQ12[2], Convert::Money),
    Store(8312, kTaxForm, kQ12[5], Convert::Money),
    Store(8313, kTaxForm, kQ12[4], Convert::Money),
    Store(8320, kTaxForm, kQ12[9], Convert::Money),
    When(kAboveZero, Store(8330, kTaxForm, kQ12[3], Convert::MoneyFromWhole)),
    When(kAboveZero, Store(8331, kTaxForm, kQ12[1], Convert::MoneyFromWhole)),
    Store(8984, kTaxForm, kQ10[14], Convert::Money),
    FirstCharacters(9059, kClient, &Client::POSTCODE, 8),
    Fixed(9061, &ReturnData::HasData, 1),
    Handle(9061, kClient, SplitName),
    FirstCharacters(9063, kTaxForm, &Tax::SA100Box19B_13aPart2, 8),
    Fixed(9069, kTaxForm, &Tax::Field9069Flag, "1"),
    Handle(9069, kTaxForm, SplitTaxOffice),
    Fixed(9074, &ReturnData::HasResidence, 1),
    Store(9074, kResidence, &Residence::Box4_23, Convert::Whole),
    Fixed(9083, &ReturnData::HasResidence, 1),
    Store(9083, kResidence, &Residence::Box4_23, Convert::Whole),
    Fixed(9089, &ReturnData::HasResidence, 1),
    Store(9089, kResidence, &Residence::Box4_25, Convert::Money),
    When(kNotZero, Fixed(9099, kTaxForm, &Tax::Field9099, 1)),
    When(Equals(2), Fixed(9104, kTaxForm, &Tax::SA100Box20_0, 1)),
    When(kNotZero, Fixed(9128, kTaxForm, &Tax::Field9128, 1)),
    Store(9571, kTaxForm, kQ12[8], Convert::Money),
    Store(9575, kTaxForm, kQ12[7], Convert::Money),
    When(kAboveZero, Store(9580, kTaxForm, kQ12[6], Convert::MoneyFromWhole)),
    Store(10376, kTaxForm, &Tax::SA100Box23_5, Convert::Text),
    Store(10677, kTaxForm, kQ15[9], Convert::Money),
    Store(10679, kTaxForm, kQ15[12], Convert::Money),
    Store(10680, kTaxForm, &Tax::SA100Box16_9, Convert::DateIfSet),
    Store(10682, kTaxForm, &Tax::SA100Box17_0, Convert::Whole),
    When(kNotZero, Fixed(10684, kTaxForm, &Tax::SA100Box23_3, 1)),
    Store(11355, kTaxForm, &Tax::SA100Box18_2B, Convert::Money),
    Store(11413, kClient, &Client::Box903, Convert::Text),
    Store(11434, kClient, &Client::TAXREF, Convert::Text),
    Store(11437, kTaxForm, kQ15A[2], Convert::Money),
    Store(11442, kTaxForm, &Tax::Field11442, Convert::DateIfSet),
    Store(11443, kTaxForm, &Tax::Field11443, Convert::Whole),
    Store(11444, kTaxForm, &Tax::Field11444, Convert::Whole),
    Store(11445, kTaxForm, &Tax::Field11445, Convert::Money),
    When(Equals(1), Fixed(11446, kTaxForm, &Tax::Field11446, 1)),
    When(Equals(2), Fixed(11446, kTaxForm, &Tax::Field11446Part2, 1)),
    When(Equals(3), Fixed(11446, kTaxForm, &Tax::Field11446Part3, 1)),
    Store(11449, kTaxForm, &Tax::Field11449, Convert::Money),
    Store(11450, kTaxForm, &Tax::Field11450, Convert::Text),
    Store(11451, kTaxForm, &Tax::Field11451, Convert::Text),
    Store(11453, kTaxForm, &Tax::Field11453, Convert::Whole),
    Store(11454, kTaxForm, &Tax::Field11454, Convert::Money),
    When(Equals(1), Fixed(11456, kTaxForm, &Tax::Field11456, 1)),
    When(Equals(2), Fixed(11456, kTaxForm, &Tax::Field11456Part2, 1)),
    When(Equals(1), Fixed(11457, kTaxForm, &Tax::SA100Box16_14, 1)),
    When(Equals(2), Fixed(11457, kTaxForm, &Tax::SA100Box16_15, 1)),
    When(Equals(1), Fixed(11459, kTaxForm, &Tax::Field11459, 1)),
    When(Equals(2), Fixed(11459, kTaxForm, &Tax::Field11459Part2, 1)),
    Store(11487, kTaxForm, kQ15[2], Convert::Money),
    Fixed(11498, kNewOutgoing, &Outgoing::TYPE, "VNTCPTRS"),
    Store(11498, kNewOutgoing, &Outgoing::GROSSAMT, Convert::Money),
    Store(11498, kTaxForm, kQ15[3], Convert::Money),
    Fixed(11499, kNewOutgoing, &Outgoing::TYPE, "EISSCREL"),
    Store(11499, kNewOutgoing, &Outgoing::GROSSAMT, Convert::Money),
    Store(11499, kTaxForm, kQ15[4], Convert::Money),
    Store(11505, kTaxForm, kQ15[11], Convert::Money),
    When(kNotZero, Fixed(11515, kTaxForm, &Tax::SA106Box6_2Da_1, 1)),
    Store(11519, kTaxForm, &Tax::SA100Box11_14, Convert::Text),
    When(kNotZero, Fixed(11531, kTaxForm, &Tax::SA100Box13_1A, 1)),
    Store(11533, kTaxForm, kQ15A[4], Convert::Money),
    Store(11534, kTaxForm, kQ15A[7], Convert::Money),
    Store(11537, kTaxForm, kQ15[6], Convert::Money),
    Store(11538, kTaxForm, kQ15[5], Convert::Money),
    Store(11539, kTaxForm, kQ15[7], Convert::Money),
    Store(11549, kTaxForm, &Tax::SA100Box15_2A, Convert::DateIfSet),
    When(Equals(2), Fixed(11629, kTaxForm, &Tax::SA100Box15A_0, 1)),
    Store(11651, kTaxForm, &Tax::SA100Box18_7, Convert::Money),
    Warn(11671, kTaxCalculationWarning),
    Store(11671, kTaxForm, &Tax::SA100Box18_3, Convert::Money),
    Store(11686, kTaxForm, &Tax::SA100Box18_2A, Convert::Money),
    Store(11689, kTaxForm, kQ15A[3], Convert::Money),
    Store(11690, kTaxForm, kQ15A[5], Convert::Money),
    Store(11694, kTaxForm, &Tax::SA100Box19A_1, Convert::Whole),
    Store(11695, kTaxForm, &Tax::SA100Box19A_2, Convert::Money),
    Store(11696, kTaxForm, &Tax::SA100Box19A_3, Convert::Text),
    Store(11697, kTaxForm, &Tax::SA100Box19A_4, Convert::Whole),
    Store(11698, kTaxForm, &Tax::SA100Box19A_5, Convert::Whole),
    Fixed(11788, &ReturnData::HasResidence, 1),
    Fixed(11788, kResidence, &Residence::Box9_3, 1),
    Store(11788, kResidence, &Residence::bNotOrdinarilyResidentUKThisYear, Convert::YesNo),
    Store(11802, kTaxForm, &Tax::SA100Box18_6, Convert::Whole),
    Fixed(11846, &ReturnData::HasResidence, 1),
    Store(11846, kResidence, &Residence::Box4_24, Convert::Whole),
    Store(11936, kTaxForm, &Tax::SA100BoxQ1A, Convert::Money),
};

// One node per pension; its type code goes into the row with every field.
constexpr FieldRule kOtherPensionRules[] = {
    Fixed(kEachField, kOtherPension, &Pension::TYPE, "OTHRPEN"),
    Store(5087, kOtherPension, &Pension::TAXDEDUCT, Convert::Money),
    Store(5088, kOtherPension, &Pension::ACTTOTAL, Convert::Money),
    Store(8359, kOtherPension, &Pension::NARRATIVE, Convert::Text),
};

// A field number has meaning only within its node. In node 5843 field 5087 goes to kQ11[11] and
// 5088 to kQ11[12], while in node 6247 the same numbers fill TAXDEDUCT and ACTTOTAL of a pension
// row. The arrays must stay separate, since in a merged one a single 5087 would write to both
// places. A new array takes effect only once it has an entry here, because TaxReturnRules hands
// out nothing else.
constexpr NodeRules kNodes[] = {
    {5843, kTaxReturnRules},
    {6247, kOtherPensionRules},
};

}  // namespace

// The rule arrays and kNodes are constants at namespace scope and live as long as the program, so
// a table that refers to them stays valid for the caller.
RuleTable TaxReturnRules() { return kNodes; }

}  // namespace consumer
