// The foreign page, "SA106": single boxes of the return, grid lines that repeat once
// per foreign source, and a block that repeats once per property abroad. A grid line
// or a block answers instance n from the n-th row of its kind.

#include "app/answers/form_tables.h"
#include "app/answers/row_kinds.h"

#include <array>

namespace answers {
namespace {

using Foreign = CBrelForeignSet;
using OtherDiv = CBrelOtherDivSet;
using Pension = CBrelPensionSet;
using PropUK = CBrelPropUKSet;
using TaxForm = CBrelTaxFormSet;

// Builds the constant table that ties the box names of the foreign page to the place where an
// answer is kept and the way it becomes text. Three kinds of source feed it: the single TaxFormRow
// through Of, the property rows through OfProperty, and nested line tables whose row kind is fixed
// at compile time. Conditions look at the whole return and switch boxes off, so one stored value
// can stand behind two boxes of which one answers. Nothing here changes at run time, and
// Sa106Boxes hands out the finished table.
constexpr auto Of = [](auto member) { return From<&ReturnData::TaxFormRow>(member); };
// Boxes bound through this helper take their row from the kPropertyAbroad kind, the same kind
// AnswerBox6_101_1 picks from. The two must stay alike, or the address filed for an instance would
// belong to another property than its figures.
constexpr auto OfProperty = [](auto member) { return FromKind<kPropertyAbroad>(member); };

// Lines of foreign income: a country, a tick, four amounts and the tax-credit tick.
template <const RowKind<Foreign>& kKind>
constexpr std::array<BoxRule, 7> ForeignIncomeLine(const BoxRule& secondBox) {
  // The kind is a template argument, so one list of Foreign fields serves several grids. Box 2 is
  // handed in because the grids differ there: 6.1 and 6.2A read a field, while 6.2E and 6.2F
  // answer a fixed "N".
  return {
      Box("1", FromKind<kKind>(&Foreign::Country), Convert::Text),
      InFilledLine(secondBox),
      Box("3", FromKind<kKind>(&Foreign::GrossAmount), Convert::Amount),
      Box("4", FromKind<kKind>(&Foreign::TaxDedUk), Convert::Amount),
      Box("5", FromKind<kKind>(&Foreign::FrgnTaxDeducted), Convert::Amount),
      Box("6", FromKind<kKind>(&Foreign::Box6_1_6), Convert::Amount),
      InFilledLine(Box("7", FromKind<kKind>(&Foreign::TaxCredRelief), Convert::YesNo)),
  };
}

template <const RowKind<Pension>& kKind>
constexpr std::array<BoxRule, 7> ForeignPensionLine() {
  // Pension rows are another type than Foreign rows, so the line is spelt out again with their own
  // members. The fields named after 6.2B serve grid 6.2C too: the row kind, not the field name,
  // decides the grid a value is filed in.
  return {
      Box("1", FromKind<kKind>(&Pension::Country), Convert::Text),
      InFilledLine(Box("2", FromKind<kKind>(&Pension::Box6_2B_2), Convert::YesNo)),
      Box("3", FromKind<kKind>(&Pension::ACTTOTAL), Convert::Amount),
      Box("4", FromKind<kKind>(&Pension::TAXDEDUCT), Convert::Amount),
      Box("5", FromKind<kKind>(&Pension::ForeignTaxDeducted), Convert::Amount),
      Box("6", FromKind<kKind>(&Pension::Box6_2B_6), Convert::Amount),
      InFilledLine(Box("7", FromKind<kKind>(&Pension::Box6_2B_7), Convert::YesNo)),
  };
}

constexpr auto kLine6_1 = ForeignIncomeLine<kGrid6_1>(
    Box("2", FromKind<kGrid6_1>(&Foreign::Box6_1_2), Convert::YesNo));
// Box6_1_2 is read here as well as for grid 6.1, since both grids hold rows of one type and differ
// just in their kind.
constexpr auto kLine6_2A = ForeignIncomeLine<kGrid6_2A>(
    Box("2", FromKind<kGrid6_2A>(&Foreign::Box6_1_2), Convert::YesNo));
constexpr auto kLine6_2E = ForeignIncomeLine<kGrid6_2E>(Fixed("2", "N"));
constexpr auto kLine6_2F = ForeignIncomeLine<kGrid6_2F>(Fixed("2", "N"));
constexpr auto kLine6_2B = ForeignPensionLine<kGrid6_2B>();
constexpr auto kLine6_2C = ForeignPensionLine<kGrid6_2C>();

constexpr BoxRule kLine6_1A[] = {
    Box("1", FromKind<kGrid6_1A>(&OtherDiv::Box6_1A_1), Convert::Text),
    InFilledLine(Box("2", FromKind<kGrid6_1A>(&OtherDiv::Box6_1A_2), Convert::YesNo)),
    Box("3", FromKind<kGrid6_1A>(&OtherDiv::VALUE), Convert::Amount),
    Box("4", FromKind<kGrid6_1A>(&OtherDiv::TAXCREDIT), Convert::Amount),
    Box("5", FromKind<kGrid6_1A>(&OtherDiv::FTAXCREDIT), Convert::Amount),
    Box("6", FromKind<kGrid6_1A>(&OtherDiv::Box6_1A_6), Convert::Amount),
    InFilledLine(Box("7", FromKind<kGrid6_1A>(&OtherDiv::Box6_1A_7), Convert::YesNo)),
};

// This line has no rule for box 4 and goes from 3 straight to 5. Box 2 is a constant, yet it is
// wrapped in InFilledLine like the stored ticks.
constexpr BoxRule kLine6_2Db[] = {
    Box("1", FromKind<kGrid6_2Db>(&PropUK::Country), Convert::Text),
    InFilledLine(Fixed("2", "N")),
    Box("3", FromKind<kGrid6_2Db>(&PropUK::GROSS), Convert::Amount),
    Box("5", FromKind<kGrid6_2Db>(&PropUK::UKForeignTaxDeducted), Convert::Amount),
    Box("6", FromKind<kGrid6_2Db>(&PropUK::Box6_2Db_2), Convert::Amount),
    InFilledLine(Box("7", FromKind<kGrid6_2Db>(&PropUK::Box6_2Db_7), Convert::YesNo)),
};

// The names have two digits in this grid: "04" behind the prefix "6.3." stands for "6.3.04", so
// dropping the zero would name another box. Box 05 reads Box6_1_6, the field that answers box 6 in
// the income lines.
constexpr BoxRule kLine6_3[] = {
    Box("01", FromKind<kGrid6_3>(&Foreign::Box6_3_01), Convert::Text),
    Box("02", FromKind<kGrid6_3>(&Foreign::Country), Convert::Text),
    Box("04", FromKind<kGrid6_3>(&Foreign::FrgnTaxDeducted), Convert::Amount),
    Box("05", FromKind<kGrid6_3>(&Foreign::Box6_1_6), Convert::Amount),
    InFilledLine(Box("06", FromKind<kGrid6_3>(&Foreign::TaxCredRelief), Convert::YesNo)),
};

constexpr BoxRule kLine6_4[] = {
    Box("1", FromKind<kGrid6_4>(&Foreign::Box6_4_1), Convert::Amount),
    InFilledLine(Box("2", FromKind<kGrid6_4>(&Foreign::Box6_4_2), Convert::Number)),
    Box("3", FromKind<kGrid6_4>(&Foreign::Box6_4_3), Convert::Amount),
    InFilledLine(Box("4", FromKind<kGrid6_4>(&Foreign::Box6_4_2Part2), Convert::Number)),
    Box("5", FromKind<kGrid6_4>(&Foreign::FrgnTaxDeducted), Convert::Amount),
    InFilledLine(Box("6", FromKind<kGrid6_4>(&Foreign::TaxCredRelief), Convert::YesNo)),
};

// The sections wrap the line tables under names of their own, so that kBoxes can attach each one
// to its prefix. Lines and sections are namespace constants that live as long as the program, so a
// reference to one of them cannot dangle.
constexpr GridSection kSection6_1{kLine6_1};
constexpr GridSection kSection6_1A{kLine6_1A};
constexpr GridSection kSection6_2A{kLine6_2A};
constexpr GridSection kSection6_2B{kLine6_2B};
constexpr GridSection kSection6_2C{kLine6_2C};
constexpr GridSection kSection6_2E{kLine6_2E};
constexpr GridSection kSection6_2F{kLine6_2F};
constexpr GridSection kSection6_2Db{kLine6_2Db};
constexpr GridSection kSection6_3{kLine6_3};
constexpr GridSection kSection6_4{kLine6_4};

// The F5 part (boxes 6.2Da) is filed only on a foreign page that has it.
bool ForeignPageWithF5(const ReturnData& data) {
  // Both fields must be non-zero: 1 and 0 gives false, and the six 6.2Da boxes are switched off
  // together. Part2 is not tested, because it is the text filed in box 6.2Da.1. Boxes 6.30, 6.35
  // and 6.36 read 6.2Da fields too, but follow the F4 flag instead of this test.
  return data.TaxFormRow.SA106Box6_2Da_1 != 0 && data.TaxFormRow.SA106Box6_2Da_1Part3 != 0;
}

// With the F4 property flag set, the page's property totals go in boxes 6.33 to 6.38
// in place of 6.28 to 6.32.
constexpr Condition kF4PropertyFlagSet = IsSet<&ReturnData::TaxFormRow, &TaxForm::SA106Box6_28>;
// Defined as the exact opposite of kF4PropertyFlagSet, so one of the two box groups is open at a
// time and never both. The flag is SA106Box6_28 of the page row; PropUK::Box6_28 is a different
// field, the amount filed in box 6.28.
bool F4PropertyFlagClear(const ReturnData& data) { return !kF4PropertyFlagSet(data); }

// A value of 0 in SA100 box Q1A counts: box 6.6 then answers empty.
bool Sa100BoxQ1AIsNull(const ReturnData& data) {
  // The test is on the status, not on the value, which is how a stored 0 is told from no entry. A
  // currency whose status is invalid is not null either, so it also closes box 6.6.
  return data.TaxFormRow.SA100BoxQ1A.GetStatus() == COleCurrency::null;
}

std::string AnswerBox6_101_1(const ReturnData& data, int instance, std::string_view) {
  // The pointer is null when no property matches the instance, and it has to be tested before the
  // address is read. The answer is then an empty string. For a row that exists, the line break is
  // put in whatever the two fields hold: "A" and "B" give "A", CR LF, "B".
  const PropUK* property = PickRowOfKind(data, kPropertyAbroad, instance);
  if (property == nullptr) return {};
  return property->ADDRESS + "\r\n" + property->POSTCODE;
}

constexpr BoxRule kBoxes[] = {
    Section("6.1.", kSection6_1),
    Box("6.1", Of(&TaxForm::SA106Box6_1), Convert::Amount),
    Box("6.1A", Of(&TaxForm::SA106Box6_1A), Convert::Amount),
    Section("6.1A.", kSection6_1A),
    Box("6.2", Of(&TaxForm::SA106Box6_2), Convert::Amount),
    Box("6.2A", Of(&TaxForm::SA106Box6_2A), Convert::Amount),
    Section("6.2A.", kSection6_2A),
    Section("6.2B.", kSection6_2B),
    Section("6.2C.", kSection6_2C),
    Box("6.2Da.1", Of(&TaxForm::SA106Box6_2Da_1Part2), Convert::Text, ForeignPageWithF5),
    Box("6.2Da.2", Of(&TaxForm::SA106Box6_2Da_2), Convert::YesNo, ForeignPageWithF5),
    Box("6.2Da.7", Of(&TaxForm::SA106Box6_2Da_7), Convert::YesNo, ForeignPageWithF5),
    Box("6.2Da.3", Of(&TaxForm::SA106Box6_2Da_3), Convert::Amount, ForeignPageWithF5),
    Box("6.2Da.5", Of(&TaxForm::SA106Box6_2Da_5), Convert::Amount, ForeignPageWithF5),
    Box("6.2Da.6", Of(&TaxForm::SA106Box6_2Da_6), Convert::Amount, ForeignPageWithF5),
    Section("6.2E.", kSection6_2E),
    Section("6.2F.", kSection6_2F),
    Section("6.2Db.", kSection6_2Db),
    Box("6.3", Of(&TaxForm::SA106Box6_3), Convert::Amount),
    Box("6.4", Of(&TaxForm::SA106Box6_4), Convert::Amount),
    Box("6.3A", Of(&TaxForm::SA106Box6_3A), Convert::Amount),
    Box("6.4A", Of(&TaxForm::SA106Box6_4A), Convert::Amount),
    Box("6.5", Of(&TaxForm::SA106Box6_5), Convert::Amount),
    Box("6.5A", Of(&TaxForm::SA106Box6_5A), Convert::YesNo),
    Box("6.6", Of(&TaxForm::SA106Box6_6), Convert::Amount, Sa100BoxQ1AIsNull),
    Box("6.7", Of(&TaxForm::SA106Box6_7), Convert::Amount),
    Box("6.8", Of(&TaxForm::SA106Box6_8), Convert::Amount),
    Section("6.3.", kSection6_3),
    Box("6.9", Of(&TaxForm::SA106Box6_9), Convert::Amount),
    Section("6.4.", kSection6_4),
    Box("6.10", Of(&TaxForm::SA106Box6_10), Convert::Amount),
    Box("6.39", Of(&TaxForm::SA106Box6_39), Convert::Text),

    // The block of one property abroad.
    Computed("6.101.1", AnswerBox6_101_1),
    Box("6.11", OfProperty(&PropUK::GROSS), Convert::Amount),
    Box("6.11A", OfProperty(&PropUK::Box6_11A), Convert::YesNo),
    Box("6.11B", OfProperty(&PropUK::Box6_11B), Convert::YesNo),
    Box("6.12", OfProperty(&PropUK::RentsRatesIns), Convert::Amount),
    Box("6.13", OfProperty(&PropUK::RepRenMaint), Convert::Amount),
    Box("6.14", OfProperty(&PropUK::FinChrgsIncInt), Convert::Amount),
    Box("6.15", OfProperty(&PropUK::LegalAndProfCosts), Convert::Amount),
    Box("6.16", OfProperty(&PropUK::ServCostIncWages), Convert::Amount),
    Box("6.17", OfProperty(&PropUK::OtherExpenses), Convert::Amount),
    Box("6.18", OfProperty(&PropUK::Box6_18), Convert::Amount),
    Box("6.19", OfProperty(&PropUK::Box6_19), Convert::Amount),
    Box("6.20", OfProperty(&PropUK::PrivUsePrepor), Convert::Amount),
    Box("6.21", OfProperty(&PropUK::BalanceChgs), Convert::Amount),
    Box("6.22", OfProperty(&PropUK::Box6_22), Convert::Amount),
    Box("6.23", OfProperty(&PropUK::CapitalAllow), Convert::Amount),
    Box("6.23A", OfProperty(&PropUK::Box6_23A), Convert::YesNo),
    Box("6.24", OfProperty(&PropUK::WearAndTear), Convert::Amount),
    // The row keeps box 6.25 under the name of the consumer field that fills it.
    Box("6.25", OfProperty(&PropUK::Field8829), Convert::Amount),
    Box("6.26", OfProperty(&PropUK::Box6_26), Convert::Amount),
    Box("6.27", OfProperty(&PropUK::Box6_27), Convert::AmountNoSign),
    Box("6.28", OfProperty(&PropUK::Box6_28), Convert::Amount, F4PropertyFlagClear),
    // Boxes 6.34 to 6.38 repeat the values of 6.29, 6.30 (that of 6.2Da.3), 6.2Da.5 and
    // 6.31 for a page with the F4 property part.
    Box("6.29", Of(&TaxForm::SA106Box6_29), Convert::Amount, F4PropertyFlagClear),
    Box("6.30", Of(&TaxForm::SA106Box6_2Da_3), Convert::Amount, F4PropertyFlagClear),
    Box("6.31", Of(&TaxForm::SA106Box6_31), Convert::AmountNoSign, F4PropertyFlagClear),
    Box("6.32", OfProperty(&PropUK::Box6_32), Convert::Amount, F4PropertyFlagClear),
    Box("6.33", Of(&TaxForm::SA106Box6_33), Convert::Amount, kF4PropertyFlagSet),
    Box("6.37", Of(&TaxForm::SA106Box6_37), Convert::Amount, kF4PropertyFlagSet),
    Box("6.34", Of(&TaxForm::SA106Box6_29), Convert::Amount, kF4PropertyFlagSet),
    Box("6.35", Of(&TaxForm::SA106Box6_2Da_3), Convert::Amount, kF4PropertyFlagSet),
    Box("6.36", Of(&TaxForm::SA106Box6_2Da_5), Convert::Amount, kF4PropertyFlagSet),
    Box("6.38", Of(&TaxForm::SA106Box6_31), Convert::Amount, kF4PropertyFlagSet),
};

}  // namespace

BoxTable Sa106Boxes() { return kBoxes; }

}  // namespace answers
