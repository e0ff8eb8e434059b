/*
 * Maps the land and property node and the foreign nodes of a return onto database rows and tax
 * form members. It is almost wholly constant data: kNodes pairs a node with its rule array, and a
 * rule names a field, a place and what to store there. The places near the top choose the table,
 * and some also name the node integers that keep two rows of one table apart. A rule that fills a
 * row goes with one that sets the row's type code, and that code is what distinguishes the kinds
 * of row sharing a table. Three small handlers cover effects that the ready-made conversions
 * cannot express.
 */
#include "app/consumer/property_and_foreign_rules.h"

#include "app/consumer/field_value.h"
#include "app/consumer/import_warnings.h"
#include "app/consumer/return_rows.h"

namespace consumer {

namespace {

using Foreign = CBrelForeignSet;
using OtherDiv = CBrelOtherDivSet;
using Pension = CBrelPensionSet;
using PropUK = CBrelPropUKSet;
using Tax = CBrelTaxFormSet;

// kSA105[n] names one element of the tax form's amount list as a rule's target. In the land and
// property table the index is the field number minus 5646: field 5647 goes to element 1, 5668 to
// 22 and 5691 to 45. The index also matches the box number in the warnings, where field 5691 is
// box 5.45. Elements 0 and 21 have no rule.
constexpr auto kSA105 = AmountListOf<&Tax::SA105Amounts>();

// Land and property keeps two rows of the property table: the furnished holiday
// lettings, opened by the node's own row flag, and the UK rents, opened by its first
// further integer. Each row's index is remembered, so that a field writes its own row
// even when the other one was appended after it.
constexpr auto kHolidayLettings =
    CurrentRow(kPropUKRows, NodeInteger::OwnRowFlag, NodeInteger::Further2);
// Both places append to the same table, so they must differ in the flag and in the remembered
// index. Further1 and Further2 mean something else in kPropertyAbroad and kPropertyGrid; that
// works because the integers belong to the walk of one node, and the land and property rules use
// neither of those places.
constexpr auto kUkRents = CurrentRow(kPropUKRows, NodeInteger::Further1, NodeInteger::Further3);

// Each property abroad opens a row of its own. Its flag is not the node's own row flag:
// the foreign node 8673 fills a foreign-income row with that flag and a property abroad
// with this one, and neither may write the other's row, nor another property's.
constexpr auto kPropertyAbroad =
    CurrentRow(kPropUKRows, NodeInteger::Further1, NodeInteger::Further2);
// Node 10687 fills a row of the foreign grid table and one of the property table, with
// one flag for each.
constexpr auto kPropertyGrid =
    CurrentRow(kPropUKRows, NodeInteger::Further1, NodeInteger::Further2);

// No integers are named here, so CurrentRow's defaults apply. A node that fills one of these rows
// together with a property row has to give the property row a flag of its own, which is why
// kPropertyAbroad and kPropertyGrid name Further1.
constexpr auto kForeignIncome = CurrentRow(kForeignRows);
// Rows of the same class as kForeignIncome but reached through another table. The compile-time
// check compares only the row class, so a rule given the wrong one of these two places still
// compiles and fills the wrong table.
constexpr auto kForeignGrid = CurrentRow(kForeignGridRows);
// Shared by nodes 8723 and 8738, whose rows differ in their TYPE, "FORPENUN" or "FORPENSS".
constexpr auto kForeignPension = CurrentRow(kPensionRows);
constexpr auto kForeignDividend = CurrentRow(kOtherDivRows);

// Handlers receive the row as the common base class and cast it without a check. Handle does not
// compare the handler with the place's row class, so this one and the two address handlers below
// may be used only with places of the property table. A rule without a place would hand them a
// null row.
void StoreLeasePremium(const RuleCall& call) {
  // Scales the amount up by 100/98, so 980.00 is stored as 1000.00. The multiplication comes first
  // because a currency keeps four decimals: 100.00 gives 102.0408, while dividing first would
  // round to 1.0204 and end at 102.04. The tax form's element 22 receives the same field without
  // this scaling.
  static_cast<PropUK&>(*call.row).LeasePremium = ValueAsMoney(call.value) * 100 / 98;
}

// Adds the field's text to the end of what the row's address already holds, so the result depends
// on what earlier fields wrote. No separator is put in between; a space or line break has to be
// part of the text itself.
void AppendToAddress(const RuleCall& call) {
  std::string& address = static_cast<PropUK&>(*call.row).ADDRESS;
  // The joined text is trimmed, not just the new part, so a blank field adds nothing: "12 Mill
  // Lane" followed by spaces stays "12 Mill Lane".
  address = TrimmedRight(address + call.text);
}

// Puts the field's text on a line of its own above the address gathered so far: with "Mill Lane"
// in the row, "Flat 2" gives "Flat 2", a line break, then "Mill Lane".
void PutLineBeforeAddress(const RuleCall& call) {
  std::string& address = static_cast<PropUK&>(*call.row).ADDRESS;
  // When the address is still empty the line break ends the text, and the trimming removes it
  // again, leaving just the new line.
  address = TrimmedRight(call.text + "\r\n" + address);
}

// A handler because no builder makes a fixed date: Convert::Fixed fits only text and whole-number
// members, and the date conversions read the field's value, which is ignored here.
void DateForeignDividend(const RuleCall& call) {
  // Year, month and day: 1 April 2000 for each of these rows.
  static_cast<OtherDiv&>(*call.row).DATE = COleDateTime(2000, 4, 1, 0, 0, 0);
}

// The type code is repeated field by field, not given once under kEachField, because the node
// fills two kinds of row and some fields fill none. Field 5647 with 1200.00 sets TYPE to
// "FURHLET", GROSS to 1200.00 and the tax form's element 1 to 1200.00, whereas 5654 reaches the
// tax form alone. A flag under When(kNotZero, ...) is left as it was when the value is 0, unlike
// Convert::YesNo, which stores the 0. Field 6260 is stricter than its neighbours: only the value 1
// sets its member, so 2 does nothing.
constexpr FieldRule kLandAndPropertyRules[] = {
    When(kNotZero, Fixed(5646, kHolidayLettings, &PropUK::TYPE, "RENTROOM")),
    Fixed(5647, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5647, kHolidayLettings, &PropUK::GROSS, Convert::Money),
    Store(5647, kTaxForm, kSA105[1], Convert::Money),
    Fixed(5648, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5648, kHolidayLettings, &PropUK::RentsRatesIns, Convert::Money),
    Store(5648, kTaxForm, kSA105[2], Convert::Money),
    Fixed(5649, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5649, kHolidayLettings, &PropUK::RepRenMaint, Convert::Money),
    Store(5649, kTaxForm, kSA105[3], Convert::Money),
    Fixed(5650, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5650, kHolidayLettings, &PropUK::FinChrgsIncInt, Convert::Money),
    Store(5650, kTaxForm, kSA105[4], Convert::Money),
    Fixed(5651, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5651, kHolidayLettings, &PropUK::LegalAndProfCosts, Convert::Money),
    Store(5651, kTaxForm, kSA105[5], Convert::Money),
    Fixed(5652, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5652, kHolidayLettings, &PropUK::ServCostIncWages, Convert::Money),
    Store(5652, kTaxForm, kSA105[6], Convert::Money),
    Fixed(5653, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5653, kHolidayLettings, &PropUK::OtherExpenses, Convert::Money),
    Store(5653, kTaxForm, kSA105[7], Convert::Money),
    Store(5654, kTaxForm, kSA105[8], Convert::Money),
    Store(5655, kTaxForm, kSA105[9], Convert::Money),
    Fixed(5656, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5656, kHolidayLettings, &PropUK::PrivUsePrepor, Convert::Money),
    Store(5656, kTaxForm, kSA105[10], Convert::Money),
    Fixed(5657, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5657, kHolidayLettings, &PropUK::BalanceChgs, Convert::Money),
    Store(5657, kTaxForm, kSA105[11], Convert::Money),
    Store(5658, kTaxForm, kSA105[12], Convert::Money),
    Fixed(5659, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5659, kHolidayLettings, &PropUK::CapitalAllow, Convert::Money),
    Store(5659, kTaxForm, kSA105[13], Convert::Money),
    Store(5660, kTaxForm, kSA105[14], Convert::Money),
    Store(5661, kTaxForm, kSA105[15], Convert::Money),
    Fixed(5662, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5662, kTaxForm, &Tax::FHLLossSetOtherIncYear1, Convert::Money),
    Store(5662, kTaxForm, kSA105[16], Convert::Money),
    Fixed(5663, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5663, kTaxForm, &Tax::FHLLossSetOtherIncYear2, Convert::Money),
    Store(5663, kTaxForm, kSA105[17], Convert::Money),
    Fixed(5664, kHolidayLettings, &PropUK::TYPE, "FURHLET"),
    Store(5664, kTaxForm, &Tax::FHLLossSet, Convert::Money),
    Store(5664, kTaxForm, kSA105[18], Convert::Money),
    Store(5665, kTaxForm, kSA105[19], Convert::Money),

    Fixed(5666, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5666, kUkRents, &PropUK::GROSS, Convert::Money),
    Store(5666, kTaxForm, kSA105[20], Convert::Money),
    Fixed(5668, kUkRents, &PropUK::TYPE, "UKRENT"),
    Handle(5668, kUkRents, StoreLeasePremium),
    Fixed(5668, kUkRents, &PropUK::NumberOfYears, 1),
    Store(5668, kTaxForm, kSA105[22], Convert::Money),
    Store(5669, kTaxForm, kSA105[23], Convert::Money),
    Fixed(5670, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5670, kUkRents, &PropUK::RentsRatesIns, Convert::Money),
    Store(5670, kTaxForm, kSA105[24], Convert::Money),
    Fixed(5671, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5671, kUkRents, &PropUK::RepRenMaint, Convert::Money),
    Store(5671, kTaxForm, kSA105[25], Convert::Money),
    Fixed(5672, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5672, kUkRents, &PropUK::FinChrgsIncInt, Convert::Money),
    Store(5672, kTaxForm, kSA105[26], Convert::Money),
    Fixed(5673, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5673, kUkRents, &PropUK::LegalAndProfCosts, Convert::Money),
    Store(5673, kTaxForm, kSA105[27], Convert::Money),
    Fixed(5674, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5674, kUkRents, &PropUK::ServCostIncWages, Convert::Money),
    Store(5674, kTaxForm, kSA105[28], Convert::Money),
    Fixed(5675, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5675, kUkRents, &PropUK::OtherExpenses, Convert::Money),
    Store(5675, kTaxForm, kSA105[29], Convert::Money),
    Store(5676, kTaxForm, kSA105[30], Convert::Money),
    Store(5677, kTaxForm, kSA105[31], Convert::Money),
    Fixed(5678, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5678, kUkRents, &PropUK::PrivUsePrepor, Convert::Money),
    Store(5678, kTaxForm, kSA105[32], Convert::Money),
    Fixed(5679, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5679, kUkRents, &PropUK::BalanceChgs, Convert::Money),
    Store(5679, kTaxForm, kSA105[33], Convert::Money),
    Store(5680, kTaxForm, kSA105[34], Convert::Money),
    Fixed(5681, kUkRents, &PropUK::TYPE, "UKRENT"),
    Warn(5681, kRentARoomWarning),
    Store(5681, kTaxForm, kSA105[35], Convert::Money),
    Fixed(5682, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5682, kUkRents, &PropUK::CapitalAllow, Convert::Money),
    Store(5682, kTaxForm, kSA105[36], Convert::Money),
    Fixed(5683, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(5683, kUkRents, &PropUK::WearAndTear, Convert::Money),
    Store(5683, kTaxForm, kSA105[37], Convert::Money),
    Store(5684, kTaxForm, kSA105[38], Convert::Money),
    Store(5685, kTaxForm, kSA105[39], Convert::Money),
    Store(5686, kTaxForm, kSA105[40], Convert::Money),
    Store(5687, kTaxForm, kSA105[41], Convert::Money),
    Store(5688, kTaxForm, &Tax::RentsLossBFWD, Convert::Money),
    Store(5688, kTaxForm, kSA105[42], Convert::Money),
    Store(5689, kTaxForm, kSA105[43], Convert::Money),
    Store(5690, kTaxForm, &Tax::SetAgainstIncome, Convert::Money),
    Store(5690, kTaxForm, kSA105[44], Convert::Money),
    Warn(5691, kPropertyLossWarning),
    Store(5691, kTaxForm, kSA105[45], Convert::Money),
    Fixed(5693, kUkRents, &PropUK::TYPE, "UKRENT"),
    When(kNotZero, Fixed(5693, kUkRents, &PropUK::LetJointly, 1)),
    When(kNotZero, Fixed(5693, kTaxForm, &Tax::Flag5693, 1)),
    When(Equals(1), Fixed(6260, kTaxForm, &Tax::SA105Box5_01, 1)),
    When(kNotZero, Fixed(9028, kTaxForm, &Tax::SA105Box5_0, 1)),
    Fixed(9451, kUkRents, &PropUK::TYPE, "UKRENT"),
    Store(9451, kUkRents, &PropUK::ReversePremium, Convert::Money),
    Store(9451, kTaxForm, &Tax::SA105Box5_22A, Convert::Money),
    Fixed(10686, kUkRents, &PropUK::TYPE, "UKRENT"),
    When(kNotZero, Fixed(10686, kTaxForm, &Tax::Flag10686, 1)),
    When(kNotZero, Fixed(11461, kTaxForm, &Tax::SA105Box5_36A, 1)),
    When(kNotZero, Fixed(11541, kTaxForm, &Tax::SA105Box5_13A, 1)),
    When(kNotZero, Fixed(11542, kTaxForm, &Tax::SA105Box5_36B, 1)),
};

// The foreign page's single boxes and its FRGNLAG row. Its property-abroad fields are
// applied as node 8706 first, by the mapping engine.
constexpr FieldRule kForeignRules[] = {
    Store(5710, kTaxForm, &Tax::SA106Box6_3, Convert::Money),
    Store(5711, kTaxForm, &Tax::SA106Box6_4, Convert::Money),
    Store(5712, kTaxForm, &Tax::SA106Box6_5, Convert::Money),
    Fixed(5713, kForeignIncome, &Foreign::Type, "FRGNLAG"),
    Store(5713, kForeignIncome, &Foreign::NumberOfYears, Convert::Whole),
    Store(5713, kTaxForm, &Tax::SA106Box6_6, Convert::Money),
    Fixed(5714, kForeignIncome, &Foreign::Type, "FRGNLAG"),
    Store(5714, kForeignIncome, &Foreign::FrgnNotionTax, Convert::Money),
    Fixed(5714, kForeignIncome, &Foreign::bPaidWithNotionalTax, 1),
    Store(5714, kTaxForm, &Tax::SA106Box6_7, Convert::Money),
    Fixed(5715, kForeignIncome, &Foreign::Type, "FRGNLAG"),
    Store(5715, kForeignIncome, &Foreign::GrossAmount, Convert::Money),
    Store(5715, kTaxForm, &Tax::SA106Box6_8, Convert::Money),
    Store(5721, kTaxForm, &Tax::SA106Box6_9, Convert::Money),
    Store(5728, kTaxForm, &Tax::SA106Box6_10, Convert::Money),
    Store(7904, kTaxForm, &Tax::SA106Box6_5A, Convert::YesNo),
    Store(8697, kTaxForm, &Tax::SA106Box6_1, Convert::Money),
    Store(8802, kTaxForm, &Tax::SA106Box6_2Da_7, Convert::YesNo),
    Store(8847, kTaxForm, &Tax::SA106Box6_2Da_2, Convert::YesNo),
    When(kNotZero, Fixed(8910, kTaxForm, &Tax::SA106Box6_2Da_1, 1)),
    Store(9121, kTaxForm, &Tax::SA106Box6_2Da_1Part3, Convert::YesNo),
    Store(9489, kTaxForm, &Tax::SA106Box6_31, Convert::Money),
    Store(9493, kTaxForm, &Tax::SA106Box6_2Da_3, Convert::Money),
    Store(9494, kTaxForm, &Tax::SA106Box6_2Da_5, Convert::Money),
    Store(9495, kTaxForm, &Tax::SA106Box6_37, Convert::Money),
    Store(9820, kTaxForm, &Tax::SA106Box6_2, Convert::Money),
    Store(9830, kTaxForm, &Tax::SA106Box6_3A, Convert::Money),
    Store(9831, kTaxForm, &Tax::SA106Box6_4A, Convert::Money),
    Store(10506, kTaxForm, &Tax::SA106Box6_29, Convert::Money),
    Store(10515, kTaxForm, &Tax::SA106Box6_33, Convert::Money),
    Store(10516, kTaxForm, &Tax::SA106Box6_28, Convert::YesNo),
    Store(10517, kTaxForm, &Tax::SA106Box6_2Da_6, Convert::Money),
    Store(10522, kTaxForm, &Tax::SA106Box6_2Da_1Part2, Convert::Text),
    Store(10633, kTaxForm, &Tax::SA106Box6_39, Convert::Text),
    Store(11775, kTaxForm, &Tax::SA106Box6_1A, Convert::Money),
    Store(11776, kTaxForm, &Tax::SA106Box6_2A, Convert::Money),
};

// The kEachField rule runs before the own rules of each field listed here, so the row has its type
// whichever field comes first. Field 9092 is listed for that effect alone; without its entry it
// would not count as a field with rules, and the type would not be set for it. The Convert::YesNo
// members take 1 for a value that is not 0, so 5 is stored as 1.
constexpr FieldRule kGrid6_1Rules[] = {
    Fixed(kEachField, kForeignIncome, &Foreign::Type, "FRGBAOI"),
    Store(8678, kForeignIncome, &Foreign::Country, Convert::Text),
    Store(8685, kForeignIncome, &Foreign::Box6_1_2, Convert::YesNo),
    Store(8686, kForeignIncome, &Foreign::GrossAmount, Convert::Money),
    Store(8687, kForeignIncome, &Foreign::TaxDedUk, Convert::Money),
    Store(8689, kForeignIncome, &Foreign::TaxCredRelief, Convert::YesNo),
    Store(8691, kForeignIncome, &Foreign::FrgnTaxDeducted, Convert::Money),
    Store(8700, kForeignIncome, &Foreign::Description, Convert::Text),
    Store(8705, kForeignIncome, &Foreign::Box6_1_6, Convert::Money),
    CommonEffectsOnly(9092),
};

// By the note above kForeignRules these rules also serve node 8673, so a field added here takes
// effect there too. Field 8847 is in both tables, with a different target in each: a member of the
// property row here and one of the tax form there. Two fields build ADDRESS between them, 8800
// adding at the end and 9277 putting a line on top, so neither may simply overwrite it. The
// postcode is cut to 8 characters, which is just enough for a form such as "AB12 3CD" with its
// space.
constexpr FieldRule kPropertyAbroadRules[] = {
    Fixed(kEachField, kPropertyAbroad, &PropUK::TYPE, "PROPABRD"),
    Handle(8800, kPropertyAbroad, AppendToAddress),
    Store(8801, kPropertyAbroad, &PropUK::Country, Convert::Text),
    Store(8803, kPropertyAbroad, &PropUK::GROSS, Convert::Money),
    Store(8804, kPropertyAbroad, &PropUK::RentsRatesIns, Convert::Money),
    Store(8805, kPropertyAbroad, &PropUK::RepRenMaint, Convert::Money),
    Store(8806, kPropertyAbroad, &PropUK::FinChrgsIncInt, Convert::Money),
    Store(8807, kPropertyAbroad, &PropUK::LegalAndProfCosts, Convert::Money),
    Store(8808, kPropertyAbroad, &PropUK::ServCostIncWages, Convert::Money),
    Store(8809, kPropertyAbroad, &PropUK::OtherExpenses, Convert::Money),
    Store(8810, kPropertyAbroad, &PropUK::Box6_18, Convert::Money),
    Store(8811, kPropertyAbroad, &PropUK::Box6_19, Convert::Money),
    Store(8823, kPropertyAbroad, &PropUK::CapitalAllow, Convert::Money),
    Store(8824, kPropertyAbroad, &PropUK::BalanceChgs, Convert::Money),
    Store(8826, kPropertyAbroad, &PropUK::PrivUsePrepor, Convert::Money),
    Store(8827, kPropertyAbroad, &PropUK::WearAndTear, Convert::Money),
    Store(8828, kPropertyAbroad, &PropUK::Box6_22, Convert::Money),
    Store(8829, kPropertyAbroad, &PropUK::Field8829, Convert::Money),
    Store(8830, kPropertyAbroad, &PropUK::Box6_26, Convert::Money),
    Store(8831, kPropertyAbroad, &PropUK::Box6_27, Convert::Money),
    Store(8834, kPropertyAbroad, &PropUK::Box6_28, Convert::Money),
    Store(8836, kPropertyAbroad, &PropUK::UKForeignTaxDeducted, Convert::Money),
    Store(8847, kPropertyAbroad, &PropUK::Box6_11B, Convert::YesNo),
    FirstCharacters(9067, kPropertyAbroad, &PropUK::POSTCODE, 8),
    Handle(9277, kPropertyAbroad, PutLineBeforeAddress),
    Store(9485, kPropertyAbroad, &PropUK::Box6_11A, Convert::YesNo),
    Store(9490, kPropertyAbroad, &PropUK::Box6_32, Convert::Money),
    Store(9491, kPropertyAbroad, &PropUK::Field9491, Convert::Money),
    Store(10387, kPropertyAbroad, &PropUK::Field10387, Convert::Money),
    Store(11543, kPropertyAbroad, &PropUK::Box6_23A, Convert::YesNo),
};

// Five of the fields are both stored and reported: field 8712 with 150 sets GrossAmount and also
// writes "(Amount before tax) = 150.00" to the log. These warnings carry no once-only flag, so
// they are repeated for each row. The country's warning prints the text form with %s and the
// amounts print with %.2f, so a warning has to be matched to the kind of field it reports. Node
// 10687 repeats these rules field by field, and a change here usually belongs there as well.
constexpr FieldRule kGrid6_2ARules[] = {
    Fixed(kEachField, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8710, kForeignGrid, &Foreign::Country, Convert::Text),
    Warn(8710, kRemittanceCountryWarning),
    Store(8712, kForeignGrid, &Foreign::GrossAmount, Convert::Money),
    Warn(8712, kRemittanceAmountBeforeTaxWarning),
    Store(8713, kForeignGrid, &Foreign::TaxDedUk, Convert::Money),
    Warn(8713, kRemittanceUkTaxWarning),
    Store(8714, kForeignGrid, &Foreign::FrgnTaxDeducted, Convert::Money),
    Warn(8714, kRemittanceForeignTaxWarning),
    Store(8715, kForeignGrid, &Foreign::Box6_1_6, Convert::Money),
    Warn(8715, kRemittanceAmountChargeableWarning),
    Store(8716, kForeignGrid, &Foreign::TaxCredRelief, Convert::YesNo),
    Store(10384, kForeignGrid, &Foreign::Box6_1_2, Convert::YesNo),
};

// Unlike the remittance grid above, this one stores its values without any warning. The type code
// is set before each field's own value, so a row that receives only its country is still marked
// "FORPENUN".
constexpr FieldRule kGrid6_2BRules[] = {
    Fixed(kEachField, kForeignPension, &Pension::TYPE, "FORPENUN"),
    Store(8724, kForeignPension, &Pension::NARRATIVE, Convert::Text),
    Store(8725, kForeignPension, &Pension::Country, Convert::Text),
    Store(8726, kForeignPension, &Pension::ACTTOTAL, Convert::Money),
    Store(8727, kForeignPension, &Pension::TAXDEDUCT, Convert::Money),
    Store(8728, kForeignPension, &Pension::ForeignTaxDeducted, Convert::Money),
    Store(8729, kForeignPension, &Pension::Box6_2B_6, Convert::Money),
    Store(8730, kForeignPension, &Pension::Box6_2B_7, Convert::YesNo),
    Store(8731, kForeignPension, &Pension::Field8731, Convert::YesNo),
    Store(8736, kForeignPension, &Pension::TAXFREE, Convert::Money),
    Store(10385, kForeignPension, &Pension::Box6_2B_2, Convert::YesNo),
};

// Fills the same pension members as the table above, including those named after grid 6.2B: field
// 8741 goes to Box6_2B_7 just as 8730 does there. It has no rules for TAXDEDUCT, TAXFREE or
// Field8731, so rows of this type get nothing from it in those members. Code that reads such a row
// must look at TYPE to know which grid it came from.
constexpr FieldRule kGrid6_2CRules[] = {
    Fixed(kEachField, kForeignPension, &Pension::TYPE, "FORPENSS"),
    Store(8739, kForeignPension, &Pension::NARRATIVE, Convert::Text),
    Store(8740, kForeignPension, &Pension::Country, Convert::Text),
    Store(8741, kForeignPension, &Pension::Box6_2B_7, Convert::YesNo),
    Store(8742, kForeignPension, &Pension::ACTTOTAL, Convert::Money),
    Store(8743, kForeignPension, &Pension::ForeignTaxDeducted, Convert::Money),
    Store(8744, kForeignPension, &Pension::Box6_2B_6, Convert::Money),
    Store(10386, kForeignPension, &Pension::Box6_2B_2, Convert::YesNo),
};

// Fields 8751 and 8759 have no rules besides the warning.
constexpr FieldRule kOverseasEntityRules[] = {
    Warn(kAnyField, kOverseasEntityWarning),
    Fixed(kEachField, kForeignIncome, &Foreign::Type, "FRGNTRIN"),
    Store(8752, kForeignIncome, &Foreign::Description, Convert::Text),
    Store(8753, kForeignIncome, &Foreign::Country, Convert::Text),
    Store(8754, kForeignIncome, &Foreign::GrossAmount, Convert::Money),
    Store(8755, kForeignIncome, &Foreign::TaxDedUk, Convert::Money),
    Store(8756, kForeignIncome, &Foreign::FrgnTaxDeducted, Convert::Money),
    Store(8757, kForeignIncome, &Foreign::Box6_1_6, Convert::Money),
    Store(8758, kForeignIncome, &Foreign::TaxCredRelief, Convert::YesNo),
};

// Shares its table with the other grids placed in kForeignGrid, so "GRID10" is what marks these
// rows. Fields 8770 and 8771 use Convert::Whole because the number itself matters: a 3 is stored
// as 3, where Convert::YesNo would reduce it to 1.
constexpr FieldRule kGrid6_4Rules[] = {
    Fixed(kEachField, kForeignGrid, &Foreign::Type, "GRID10"),
    Store(8767, kForeignGrid, &Foreign::Box6_4_1, Convert::Money),
    Store(8768, kForeignGrid, &Foreign::Box6_4_3, Convert::Money),
    Store(8769, kForeignGrid, &Foreign::FrgnTaxDeducted, Convert::Money),
    Store(8770, kForeignGrid, &Foreign::Box6_4_2, Convert::Whole),
    Store(8771, kForeignGrid, &Foreign::Box6_4_2Part2, Convert::Whole),
    Store(8772, kForeignGrid, &Foreign::TaxCredRelief, Convert::YesNo),
};

// Country, foreign tax and chargeable amount are stored in the row and also written to the log,
// once for each field applied, since their warnings have no once-only flag. Fields 8786 and 8787
// are stored silently.
constexpr FieldRule kGrid6_3Rules[] = {
    Fixed(kEachField, kForeignGrid, &Foreign::Type, "GRID3"),
    Store(8783, kForeignGrid, &Foreign::Country, Convert::Text),
    Warn(8783, kTaxCreditCountryWarning),
    Store(8784, kForeignGrid, &Foreign::FrgnTaxDeducted, Convert::Money),
    Warn(8784, kTaxCreditForeignTaxWarning),
    Store(8785, kForeignGrid, &Foreign::Box6_1_6, Convert::Money),
    Warn(8785, kTaxCreditAmountChargeableWarning),
    Store(8786, kForeignGrid, &Foreign::TaxCredRelief, Convert::YesNo),
    Store(8787, kForeignGrid, &Foreign::Box6_3_01, Convert::Text),
};

// Two kEachField rules apply here, in table order: the type code, then the date. Both run again
// for each listed field, which changes nothing because they write the same constants. None of the
// listed fields stores a date of its own; one added later would need its rule to come after these
// two, as kEachField rules do. Field 9808 fills a member named after another number, Field8143, so
// the table and not the name tells where a value comes from.
constexpr FieldRule kGrid6_1ARules[] = {
    Fixed(kEachField, kForeignDividend, &OtherDiv::TypeCode, "FRGNDIV"),
    Handle(kEachField, kForeignDividend, DateForeignDividend),
    Store(9806, kForeignDividend, &OtherDiv::Box6_1A_6, Convert::Money),
    Store(9807, kForeignDividend, &OtherDiv::Box6_1A_1, Convert::Text),
    Store(9808, kForeignDividend, &OtherDiv::Field8143, Convert::Text),
    Store(9810, kForeignDividend, &OtherDiv::FTAXCREDIT, Convert::Money),
    Store(9811, kForeignDividend, &OtherDiv::VALUE, Convert::Money),
    Store(9813, kForeignDividend, &OtherDiv::Box6_1A_7, Convert::YesNo),
    Store(9816, kForeignDividend, &OtherDiv::TAXCREDIT, Convert::Money),
    Store(9817, kForeignDividend, &OtherDiv::Box6_1A_2, Convert::YesNo),
};

// The fields stand in order of their numbers, not of the columns. Order matters only among the
// rules that apply to one field, so entries for different fields may be moved without changing
// what is stored.
constexpr FieldRule kGrid6_2FRules[] = {
    Fixed(kEachField, kForeignGrid, &Foreign::Type, "GRID2F"),
    Store(9823, kForeignGrid, &Foreign::Box6_1_6, Convert::Money),
    Store(9824, kForeignGrid, &Foreign::Country, Convert::Text),
    Store(9826, kForeignGrid, &Foreign::FrgnTaxDeducted, Convert::Money),
    Store(9827, kForeignGrid, &Foreign::GrossAmount, Convert::Money),
    Store(9828, kForeignGrid, &Foreign::TaxCredRelief, Convert::YesNo),
    Store(9829, kForeignGrid, &Foreign::TaxDedUk, Convert::Money),
};

// A row of grid 6.2A, as node 8708 fills, and one of grid 6.2Db in the property table.
constexpr FieldRule kGrid6_2AAnd6_2DbRules[] = {
    Fixed(8710, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8710, kForeignGrid, &Foreign::Country, Convert::Text),
    Warn(8710, kRemittanceCountryWarning),
    Fixed(8712, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8712, kForeignGrid, &Foreign::GrossAmount, Convert::Money),
    Warn(8712, kRemittanceAmountBeforeTaxWarning),
    Fixed(8713, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8713, kForeignGrid, &Foreign::TaxDedUk, Convert::Money),
    Warn(8713, kRemittanceUkTaxWarning),
    Fixed(8714, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8714, kForeignGrid, &Foreign::FrgnTaxDeducted, Convert::Money),
    Warn(8714, kRemittanceForeignTaxWarning),
    Fixed(8715, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8715, kForeignGrid, &Foreign::Box6_1_6, Convert::Money),
    Warn(8715, kRemittanceAmountChargeableWarning),
    Fixed(8716, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(8716, kForeignGrid, &Foreign::TaxCredRelief, Convert::YesNo),
    Fixed(10384, kForeignGrid, &Foreign::Type, "GRID2A"),
    Store(10384, kForeignGrid, &Foreign::Box6_1_2, Convert::YesNo),
    Fixed(10688, kPropertyGrid, &PropUK::TYPE, "GRID2G"),
    Store(10688, kPropertyGrid, &PropUK::Country, Convert::Text),
    Fixed(10689, kPropertyGrid, &PropUK::TYPE, "GRID2G"),
    Fixed(10690, kPropertyGrid, &PropUK::TYPE, "GRID2G"),
    Store(10690, kPropertyGrid, &PropUK::GROSS, Convert::Money),
    Fixed(10692, kPropertyGrid, &PropUK::TYPE, "GRID2G"),
    Store(10692, kPropertyGrid, &PropUK::UKForeignTaxDeducted, Convert::Money),
    Fixed(10693, kPropertyGrid, &PropUK::TYPE, "GRID2G"),
    Store(10693, kPropertyGrid, &PropUK::Box6_2Db_2, Convert::Money),
    Fixed(10694, kPropertyGrid, &PropUK::TYPE, "GRID2G"),
    When(kNotZero, Fixed(10694, kPropertyGrid, &PropUK::Box6_2Db_7, 1)),
};

// A rule array takes effect only through its entry here, so a new array needs one. Field numbers
// are looked up within their node: 8710 to 8716 occur under both 8708 and 10687, each with its own
// rules. The entries hold spans, not copies, which works because the arrays are constants that
// last as long as the program.
constexpr NodeRules kNodes[] = {
    {5849, kLandAndPropertyRules},
    {8673, kForeignRules},
    {8675, kGrid6_1Rules},
    {8706, kPropertyAbroadRules},
    {8708, kGrid6_2ARules},
    {8723, kGrid6_2BRules},
    {8738, kGrid6_2CRules},
    {8751, kOverseasEntityRules},
    {8765, kGrid6_4Rules},
    {8781, kGrid6_3Rules},
    {9809, kGrid6_1ARules},
    {9821, kGrid6_2FRules},
    {10687, kGrid6_2AAnd6_2DbRules},
};

}  // namespace

// The result is a view of kNodes, so nothing is built or copied, and a caller may keep it for as
// long as the program runs.
RuleTable PropertyAndForeignRules() { return kNodes; }

}  // namespace consumer
