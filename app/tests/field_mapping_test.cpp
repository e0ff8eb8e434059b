// The mapping engine on rule tables of the tests' own: conversions, value tests, the
// row patterns with the 100-row limit, warnings, and which rules a field reaches.

#include "app/consumer/field_mapping.h"
#include "app/consumer/return_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace consumer {

namespace {

using Tax = CBrelTaxFormSet;

VariantHolder Whole(LONG number) { return VariantHolder(number); }
VariantHolder Real(double number) { return VariantHolder(number); }
VariantHolder Text(const char* text) { return VariantHolder(std::string_view(text)); }
// The double is converted in place, which VariantChangeType allows for the same source and
// destination. Typed(VT_DATE, 38082) is 5 April 2004, as automation dates count days from 30
// December 1899, and Typed(VT_BOOL, -1) is the variant form of true.
VariantHolder Typed(VARTYPE type, double number) {
  VariantHolder value(number);
  VariantChangeType(&value, &value, 0, type);
  return value;
}

// One Return data, its log and one node's integers, mapped through `tables`.
class Mapped {
 public:
  // The mapping is given `data` and `log`, and members are built in the order of their
  // declaration. Both must therefore stay declared above `mapping_`.
  explicit Mapped(std::span<const RuleTable> tables) : mapping_(*data, log, tables) {}

  // Calls in a row act as fields of one node, since they share its integers. The text is not
  // derived from the value: a rule that reads the text sees an empty string unless the test passes
  // one.
  void Map(LONG node, LONG field, const VARIANT& value, const std::string& text = "",
           SHORT presence = 1) {
    mapping_.MapDocumentField(node, field, presence, value, text, *integers_);
  }
  // The next instance of a node: its own integers start at 0 again.
  void NextNode() { integers_.emplace(handedDown_); }

  std::unique_ptr<ReturnData> data = std::make_unique<ReturnData>();
  std::ostringstream log;

 private:
  FieldMapping mapping_;
  int handedDown_ = 0;
  // The optional lets NextNode replace the integers in place while the rows and the log stay. It
  // is filled from the start, so Map can be called at once, and it is built from `handedDown_`,
  // which must be declared before it.
  std::optional<NodeIntegers> integers_{std::in_place, handedDown_};
};

// Indexing the list names one element of the array as a rule's target, so kQ14[3] stands for
// Q14Amounts[3].
constexpr auto kQ14 = AmountListOf<&Tax::Q14Amounts>();

// Each field number has one rule, so a case can pick a conversion by its field. The rules without
// a row argument, 14 and 15, write to members of the Return data itself and not to a table's row.
constexpr FieldRule kConversionRules[] = {
    Store(1, kTaxForm, &Tax::SA100BoxQ1A, Convert::Money),
    Store(2, kTaxForm, kQ14[3], Convert::NegatedMoney),
    Store(3, kTaxForm, &Tax::SA100Box18_2, Convert::MoneyFromWhole),
    Store(4, kTaxForm, &Tax::SA100Box23_5, Convert::Text),
    Store(5, kTaxForm, &Tax::SA100BoxF250, Convert::TrimmedText),
    FirstCharacters(6, kTaxForm, &Tax::SA100Box19B_13aPart2, 8),
    Fixed(7, kTaxForm, &Tax::SA100Box24_2, "fixed"),
    Store(8, kTaxForm, &Tax::SA100Box15_2A, Convert::Date),
    Store(9, kTaxForm, &Tax::SA100Box16_9, Convert::DateIfSet),
    Store(10, kTaxForm, &Tax::SA100Box19A_1, Convert::Whole),
    Store(11, kResidence, &CBrelResidenceSet::Box9_1, Convert::Whole),
    Store(12, kTaxForm, &Tax::SA100Box23_2, Convert::YesNo),
    Store(13, kTaxForm, &Tax::SA100Box19A_4, Convert::Number),
    Store(14, &ReturnData::UkRentAmount, Convert::Money),
    Fixed(15, &ReturnData::HasResidence, 1),
};
constexpr NodeRules kConversionNodes[] = {{100, kConversionRules}};
constexpr RuleTable kConversionTables[] = {kConversionNodes};

TEST(FieldMapping, ConvertsTheValueForItsMember) {
  using Read = std::string (*)(const ReturnData&);
  // Every member is read back as a string, so amounts, dates, numbers and texts fit one table of
  // cases. The lambdas capture nothing and so convert to this plain function pointer.
  struct Case {
    LONG field;
    VariantHolder value;
    const char* text;
    Read member;
    const char* expected;
  };
  const Read q1a = [](const ReturnData& d) { return d.TaxFormRow.SA100BoxQ1A.Format(); };
  const Read q14 = [](const ReturnData& d) { return d.TaxFormRow.Q14Amounts[3].Format(); };
  const Read box18 = [](const ReturnData& d) { return d.TaxFormRow.SA100Box18_2.Format(); };
  const Read date = [](const ReturnData& d) { return d.TaxFormRow.SA100Box15_2A.Format(); };
  const Read dateIfSet = [](const ReturnData& d) { return d.TaxFormRow.SA100Box16_9.Format(); };
  const Read whole = [](const ReturnData& d) { return std::to_string(d.TaxFormRow.SA100Box19A_1); };
  const Read shortWhole = [](const ReturnData& d) { return std::to_string(d.ResidenceRow.Box9_1); };
  const Read yesNo = [](const ReturnData& d) { return std::to_string(d.TaxFormRow.SA100Box23_2); };
  const Read number = [](const ReturnData& d) {
    return std::to_string(d.TaxFormRow.SA100Box19A_4);
  };
  // Where value and text differ, the case shows which one the conversion reads: field 5 has an
  // empty value and still stores "1 High St". Failures differ by target. Amounts and dates become
  // invalid, while a whole number keeps its default, as with 70000, which is above the 32767 a
  // short can hold. A yes/no of 0.5 is a yes, so it is not cut to a whole number first. Taking 8
  // characters of "LS2 7HX branch" keeps the space at the end.
  Case cases[] = {
      {1, Real(1234.5), "", q1a, "1234.5"},
      {1, Typed(VT_CY, -12.3456), "", q1a, "-12.3456"},
      {1, Text("twelve"), "", q1a, "Invalid Currency"},
      {2, Real(12.5), "", q14, "-12.5"},
      {3, Whole(12), "", box18, "12"},
      {3, Text("x"), "", box18, "Invalid Currency"},
      {4, Text("Acme"), "Acme", [](const ReturnData& d) { return d.TaxFormRow.SA100Box23_5; },
       "Acme"},
      {5, Text(""), "1 High St \n ", [](const ReturnData& d) { return d.TaxFormRow.SA100BoxF250; },
       "1 High St"},
      {6, Text(""), "LS2 7HX branch",
       [](const ReturnData& d) { return d.TaxFormRow.SA100Box19B_13aPart2; }, "LS2 7HX "},
      {7, Whole(0), "", [](const ReturnData& d) { return d.TaxFormRow.SA100Box24_2; }, "fixed"},
      {8, Typed(VT_DATE, 38082), "", date, "05/04/2004"},
      {8, Text("x"), "", date, "Invalid DateTime"},
      {9, Typed(VT_DATE, 38082), "", dateIfSet, "05/04/2004"},
      {9, Typed(VT_DATE, 0), "", dateIfSet, ""},
      {10, Whole(70000), "", whole, "70000"},
      {10, Real(2.5), "", whole, "2"},
      {11, Whole(70000), "", shortWhole, "2"},  // does not fit: the default stays
      {11, Text("x"), "", shortWhole, "2"},
      {12, Typed(VT_BOOL, -1), "", yesNo, "1"},
      {12, Real(0.5), "", yesNo, "1"},
      {13, Text(""), " -42 apples", number, "-42"},
      {13, Text(""), "none", number, "0"},
      {14, Real(99.99), "", [](const ReturnData& d) { return d.UkRentAmount.Format(); }, "99.99"},
      {15, Whole(0), "", [](const ReturnData& d) { return std::to_string(d.HasResidence); }, "1"},
  };
  for (Case& c : cases) {
    // A new Mapped for each case means that a member left unset shows its default and not the
    // result of an earlier case.
    Mapped mapped(kConversionTables);
    mapped.Map(100, c.field, c.value, c.text);
    EXPECT_EQ(c.member(*mapped.data), c.expected) << "field " << c.field << ", " << c.text;
  }
}

// All five rules set the same box to 1 from its cleared 0, so the box alone tells whether the test
// let its rule through.
constexpr FieldRule kValueTestRules[] = {
    When(Equals(2), Fixed(1, kTaxForm, &Tax::SA100Box1, 1)),
    When(NotEquals(1), Fixed(2, kTaxForm, &Tax::SA100Box1, 1)),
    When(kZero, Fixed(3, kTaxForm, &Tax::SA100Box1, 1)),
    When(kNotZero, Fixed(4, kTaxForm, &Tax::SA100Box1, 1)),
    When(kAboveZero, Fixed(5, kTaxForm, &Tax::SA100Box1, 1)),
};
constexpr NodeRules kValueTestNodes[] = {{100, kValueTestRules}};
constexpr RuleTable kValueTestTables[] = {kValueTestNodes};

TEST(FieldMapping, AppliesARuleOnlyToTheValuesItTests) {
  struct Case {
    LONG field;
    VariantHolder value;
    bool applies;
  };
  // Values are compared as numbers, so the text "2" equals 2. A text that is no number passes
  // neither test tried on it: "x" fails NotEquals(1) although it is not 1. An empty variant counts
  // as zero, and a true of -1 counts as not zero.
  Case cases[] = {
      {1, Whole(2), true},        {1, Real(2.0), true},    {1, Whole(3), false},
      {1, Text("2"), true},       {1, Text("two"), false}, {2, Whole(1), false},
      {2, Whole(0), true},        {2, Text("x"), false},   {3, Whole(0), true},
      {3, VariantHolder(), true}, {3, Whole(1), false},    {4, Typed(VT_BOOL, -1), true},
      {4, Whole(0), false},       {5, Whole(1), true},     {5, Whole(-5), false},
      {5, Whole(0), false},
  };
  for (Case& c : cases) {
    Mapped mapped(kValueTestTables);
    mapped.Map(100, c.field, c.value);
    EXPECT_EQ(mapped.data->TaxFormRow.SA100Box1, c.applies ? 1 : 0) << "field " << c.field;
  }
}

using Pension = CBrelPensionSet;
constexpr auto kNewPension = NewRow(kPensionRows);
constexpr auto kCurrentPension = CurrentRow(kPensionRows);
// The text is both the key searched for and what a new row gets in NARRATIVE. Without that write
// the next search would miss the row and open another.
constexpr auto kFoundPension = FoundOrNewRow(kPensionRows, &Pension::NARRATIVE, "Benefit");
// The row's index is kept in the Return data and not in a node's integers, so it outlasts the
// node. It stays -1 until a row has been opened.
constexpr auto kSharedPlan = SharedRow(kPlanRows, &ReturnData::CurrentPlanRow);
// The rules that write to kQ14 lie outside the row tables, and their index equals their field
// number. The test of full tables relies on that to find the amount by field.
constexpr FieldRule kRowRules[] = {
    // A new row per field: all of one field's rules write the same new row.
    Fixed(1, kNewPension, &Pension::TYPE, "NEW"),
    Store(1, kNewPension, &Pension::ACTTOTAL, Convert::Money),
    Store(1, kTaxForm, kQ14[1], Convert::Money),
    // The node's current row, with an opening value.
    WhenOpened(Fixed(2, kCurrentPension, &Pension::PAYERNAME, "opened")),
    Store(2, kCurrentPension, &Pension::ACTTOTAL, Convert::Money),
    Store(2, kTaxForm, kQ14[2], Convert::Money),
    // Found by its description, or new.
    WhenOpened(Fixed(3, kFoundPension, &Pension::TYPE, "FOUND")),
    Store(3, kFoundPension, &Pension::ACTTOTAL, Convert::Money),
    // One row for the whole return.
    Store(4, kSharedPlan, &CBrelPlanSet::NOWGROSS, Convert::Money),
    Store(4, kTaxForm, kQ14[4], Convert::Money),
};
constexpr NodeRules kRowNodes[] = {{100, kRowRules}};
constexpr RuleTable kRowTables[] = {kRowNodes};

// Two mappings of field 1 give two rows even within one node. Each row has both TYPE and its own
// amount, which shows that the first rule opens the row and the second joins it.
TEST(FieldMapping, NewRowPerField) {
  Mapped mapped(kRowTables);
  mapped.Map(100, 1, Real(10));
  mapped.Map(100, 1, Real(20));
  const ReturnData& data = *mapped.data;
  ASSERT_EQ(data.PensionRowCount, 2);
  EXPECT_EQ(data.PensionRows[0].TYPE, "NEW");
  EXPECT_EQ(data.PensionRows[0].ACTTOTAL.Format(), "10");
  EXPECT_EQ(data.PensionRows[1].TYPE, "NEW");
  EXPECT_EQ(data.PensionRows[1].ACTTOTAL.Format(), "20");
}

TEST(FieldMapping, CurrentRowIsOpenedOncePerNode) {
  Mapped mapped(kRowTables);
  mapped.Map(100, 2, Real(10));
  // The opening value is changed by hand, so a second run of the WhenOpened rule would put back
  // "opened" and be noticed. The amount has no such condition and goes from 10 to 20.
  mapped.data->PensionRows[0].PAYERNAME = "kept";
  mapped.Map(100, 2, Real(20));
  mapped.NextNode();
  mapped.Map(100, 2, Real(30));
  const ReturnData& data = *mapped.data;
  ASSERT_EQ(data.PensionRowCount, 2);
  EXPECT_EQ(data.PensionRows[0].PAYERNAME, "kept");
  EXPECT_EQ(data.PensionRows[0].ACTTOTAL.Format(), "20");
  EXPECT_EQ(data.PensionRows[1].PAYERNAME, "opened");
  EXPECT_EQ(data.PensionRows[1].ACTTOTAL.Format(), "30");
}

TEST(FieldMapping, FoundOrNewRowIsFoundByItsDescription) {
  Mapped mapped(kRowTables);
  // This puts a row with no matching description at index 0. The search has to pass it by, and the
  // new row lands at index 1.
  mapped.Map(100, 1, Real(1));
  mapped.Map(100, 3, Real(10));
  // A changed TYPE shows that finding the row again does not run its opening rule a second time.
  mapped.data->PensionRows[1].TYPE = "kept";
  mapped.Map(100, 3, Real(20));
  const ReturnData& data = *mapped.data;
  ASSERT_EQ(data.PensionRowCount, 2);
  EXPECT_EQ(data.PensionRows[1].NARRATIVE, "Benefit");
  EXPECT_EQ(data.PensionRows[1].TYPE, "kept");
  EXPECT_EQ(data.PensionRows[1].ACTTOTAL.Format(), "20");
}

TEST(FieldMapping, SharedRowServesTheWholeReturn) {
  Mapped mapped(kRowTables);
  // Starting at 3 rows keeps the new row's index, 3, apart from both 0 and the new count, 4. A row
  // opened at the wrong place cannot pass by chance.
  mapped.data->PlanRowCount = 3;
  mapped.Map(100, 4, Real(10));
  // The new node's clear flags make no difference to this row: the second amount must replace the
  // first in row 3, with no fifth row opened.
  mapped.NextNode();
  mapped.Map(100, 4, Real(20));
  const ReturnData& data = *mapped.data;
  EXPECT_EQ(data.PlanRowCount, 4);
  EXPECT_EQ(data.CurrentPlanRow, 3);
  EXPECT_EQ(data.PlanRows[3].NOWGROSS.Format(), "20");
}

TEST(FieldMapping, AFullTableDropsTheRowButNotTheFieldsOtherRules) {
  // Field 3 is left out because it has no rule that writes to Q14Amounts, so there would be no
  // amount to look for.
  for (const LONG field : {1, 2, 4}) {
    Mapped mapped(kRowTables);
    // Only the counts are set to the limit; the rows themselves stay cleared. Any amount found in
    // them later must have come from the mapping.
    mapped.data->PensionRowCount = kReturnRows;
    mapped.data->PlanRowCount = kReturnRows;
    mapped.Map(100, field, Real(12.5));
    const ReturnData& data = *mapped.data;
    EXPECT_EQ(data.PensionRowCount, kReturnRows) << field;
    EXPECT_EQ(data.PlanRowCount, kReturnRows) << field;
    // The index must stay -1 when no row could be opened, since an index set here would send later
    // fields to a row that was never given out.
    EXPECT_EQ(data.CurrentPlanRow, -1) << field;
    EXPECT_EQ(data.TaxFormRow.Q14Amounts[field].Format(), "12.5") << field;
    // Each row is searched, so writing over the last row instead of dropping the amount would be
    // noticed too. The assertions stop at the first such row.
    for (int row = 0; row < kReturnRows; ++row) {
      ASSERT_EQ(data.PensionRows[row].ACTTOTAL.GetStatus(), COleCurrency::null) << field;
      ASSERT_EQ(data.PlanRows[row].NOWGROSS.GetStatus(), COleCurrency::null) << field;
    }
  }
}

// Land and property keeps two rows of one table, each opened by its own flag and
// written through the index remembered when it was opened.
using Property = CBrelPropUKSet;
// Each row needs two integers of the node, one for the opened flag and one for the index. This one
// uses OwnRowFlag and Further2 and kRent uses Further1 and Further3; with a shared flag, the
// second would never open a row of its own.
constexpr auto kHolidayLet =
    CurrentRow(kPropUKRows, NodeInteger::OwnRowFlag, NodeInteger::Further2);
constexpr auto kRent = CurrentRow(kPropUKRows, NodeInteger::Further1, NodeInteger::Further3);
// The first rule goes with fields that have another rule here, that is, 1 and 2. It does not make
// unknown fields known.
constexpr FieldRule kPropertyRules[] = {
    Fixed(kEachField, kTaxForm, &Tax::SA105Box5_0, 1),
    Store(1, kHolidayLet, &Property::ADDRESS, Convert::Text),
    Store(2, kRent, &Property::ADDRESS, Convert::Text),
};
constexpr NodeRules kPropertyNodes[] = {{5849, kPropertyRules}};
constexpr RuleTable kPropertyTables[] = {kPropertyNodes};

// Field 1 opens row 0 and field 2 appends row 1. When field 1 comes again the last row is 1, so
// writing to the last row would replace "flat"; the remembered index 0 sends the new address to
// the cottage.
TEST(FieldMapping, RememberedRowsKeepTheirIndexWhenRowsAreAppended) {
  Mapped mapped(kPropertyTables);
  mapped.Map(5849, 1, Text(""), "holiday cottage");
  mapped.Map(5849, 2, Text(""), "flat");
  mapped.Map(5849, 1, Text(""), "holiday cottage, Cornwall");
  const ReturnData& data = *mapped.data;
  ASSERT_EQ(data.PropUKRowCount, 2);
  EXPECT_EQ(data.PropUKRows[0].ADDRESS, "holiday cottage, Cornwall");
  EXPECT_EQ(data.PropUKRows[1].ADDRESS, "flat");
}

TEST(FieldMapping, EveryFieldRulesApplyOnlyToFieldsWithRulesOfTheirOwn) {
  Mapped mapped(kPropertyTables);
  mapped.Map(5849, 99, Whole(1));
  // The number is only a marker in the rule table. If it were matched like an ordinary field
  // number, this field would set the box by itself.
  mapped.Map(5849, kEachField, Whole(1));  // a document field may carry that number
  EXPECT_EQ(mapped.data->TaxFormRow.SA105Box5_0, 0);
  // The same object is used, so the box changes from 0 to 1 on the first field that has a rule of
  // its own.
  mapped.Map(5849, 1, Text(""), "cottage");
  EXPECT_EQ(mapped.data->TaxFormRow.SA105Box5_0, 1);
}

// The 2 is the index of this warning's flag in ImportWarnedFlags. Fields 1 and 2 share the warning
// and so the flag, and whichever comes first silences the other.
constexpr ImportWarning kOnce{"Once: %s\n", 2};
// This format takes a number, so it is filled from the value and not from the text. A value that
// is no number prints as 0.00, and the warning is still written.
constexpr ImportWarning kAmount{"Box 1 = %.2f\n"};
constexpr ImportWarning kAnyWarning{"Any %s\n"};
// Warnings appear in the order of the rules: the line for any field comes before the field's own,
// as in "Any a" and then "Once: a".
constexpr FieldRule kWarningRules[] = {
    Warn(kAnyField, kAnyWarning),
    Warn(1, kOnce),
    Warn(2, kOnce),
    Warn(3, kAmount),
};
constexpr NodeRules kWarningNodes[] = {{100, kWarningRules}};
constexpr RuleTable kWarningTables[] = {kWarningNodes};

TEST(FieldMapping, WritesWarningsWithTheValueAndOnceOnlyWarningsOnce) {
  Mapped mapped(kWarningTables);
  mapped.Map(100, 1, Text(""), "a");
  mapped.Map(100, 2, Text(""), "b");
  mapped.Map(100, 3, Real(1234.567), "1234.567000");
  mapped.Map(100, 3, Text("not a number"), "not a number");
  // Field 99 has no rule of its own, yet kAnyField reaches it, unlike kEachField. The percent
  // signs must come out as they are, which shows that the text is passed as an argument and never
  // used as the format.
  mapped.Map(100, 99, Text(""), "unknown %s %.2f");
  EXPECT_EQ(mapped.log.str(),
            "Any a\nOnce: a\nAny b\nAny 1234.567000\nBox 1 = 1234.57\nAny not a number\n"
            "Box 1 = 0.00\nAny unknown %s %.2f\n");
  EXPECT_EQ(mapped.data->ImportWarnedFlags[2], 1);

  // Clearing the Return data also resets the once-only flags. Without it field 2 would log only
  // "Any c", because field 1 set the shared flag earlier.
  mapped.data->ClearReturnData();
  // Only the log's text is emptied; the mapping goes on writing to the same stream.
  mapped.log.str("");
  mapped.Map(100, 2, Text(""), "c");
  EXPECT_EQ(mapped.log.str(), "Any c\nOnce: c\n");
}

// Each rule sets a different box, so the boxes show exactly which node's rules ran. Field 8801
// appears under three nodes to make a mix-up between them visible.
constexpr FieldRule kPropertyAbroadRules[] = {Fixed(8801, kTaxForm, &Tax::SA100Box1, 1)};
constexpr FieldRule kForeignRules[] = {
    Fixed(8801, kTaxForm, &Tax::SA100Box2, 1),
    Fixed(8802, kTaxForm, &Tax::SA100Box3, 1),
};
constexpr FieldRule kElsewhereRules[] = {Fixed(8801, kTaxForm, &Tax::SA100Box4, 1)};
constexpr NodeRules kForeignNodes[] = {
    {8706, kPropertyAbroadRules}, {8673, kForeignRules}, {5843, kElsewhereRules}};
constexpr RuleTable kForeignTables[] = {kForeignNodes};

TEST(FieldMapping, ReachesOnlyTheRulesOfItsNodeAndField) {
  struct Case {
    LONG node;
    LONG field;
    SHORT presence;
    const char* boxes;  // SA100Box1 to SA100Box4 afterwards
  };
  // Field 8801 of node 8673 sets box 2 by its own rule and box 1 by the rule of node 8706, giving
  // "1100". The reverse does not hold: node 8706 gives only "1000". Field 8802 has no rule under
  // 8706, so only box 3 is set. A presence of 0 stops the field before any rule, and unknown
  // fields and nodes change nothing.
  const Case kCases[] = {
      {8673, 8801, 1, "1100"},  // property abroad as well: applied as node 8706 too
      {8673, 8802, 1, "0010"}, {8706, 8801, 1, "1000"},
      {5843, 8801, 1, "0001"}, {8673, 8801, 0, "0000"},  // no entry
      {8673, 9999, 1, "0000"}, {9999, 8801, 1, "0000"},
  };
  for (const Case& c : kCases) {
    Mapped mapped(kForeignTables);
    mapped.Map(c.node, c.field, Whole(1), "1", c.presence);
    const CBrelTaxFormSet& form = mapped.data->TaxFormRow;
    // Each box is 0 or 1, so four digits in a row give one string, and a failure shows all the
    // boxes at once.
    const std::string boxes = std::to_string(form.SA100Box1) + std::to_string(form.SA100Box2) +
                              std::to_string(form.SA100Box3) + std::to_string(form.SA100Box4);
    EXPECT_EQ(boxes, c.boxes) << c.node << " " << c.field << " " << c.presence;
  }
}

}  // namespace

}  // namespace consumer
