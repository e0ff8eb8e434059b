// The answers to box queries and instance-count queries, from a Return data filled by
// hand; the expected texts were worked out from the answer rules, not from the code.

#include "app/answers/answer_text.h"
#include "app/answers/box_answers.h"
#include "app/answers/box_rule.h"
#include "app/answers/instance_counts.h"
#include "app/answers/row_kinds.h"
#include "app/tests/sample_individual.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

using answers::AnswerBoxValue;
using answers::AnswerInstanceCount;
using answers::Convert;

// The box is the part of the key after the bar; ExpectAnswers puts the form in front, so "10.3"
// under "SA100" is asked as "SA100|10.3".
struct BoxCase {
  const char* box;
  const char* answer;
};

// Return data takes more than a megabyte, so it lives on the heap and not on the stack. Each call
// fills a new one, which a test may change without touching another's.
std::unique_ptr<ReturnData> SampleReturn() {
  auto data = std::make_unique<ReturnData>();
  FillSampleIndividual(*data);
  return data;
}

void ExpectAnswers(const ReturnData& data, const std::string& form,
                   std::initializer_list<BoxCase> cases) {
  // EXPECT goes on after a mismatch, so one run reports every wrong box of the form. The instance
  // is 0 throughout; KeysAreTakenApartExactly covers other values.
  for (const BoxCase& c : cases) {
    EXPECT_EQ(AnswerBoxValue(data, 0, form + "|" + c.box), c.answer) << form << "|" << c.box;
  }
}

// The list also fixes the written forms: dates as day/month/year, amounts without trailing zeros
// (3770.4) and address lines joined by CR LF. Box 18.3 is an exception and keeps "0.00". Some
// boxes share a value: 22.7 and 902 give the same number, 16.3 and 22.6 the same date of birth.
TEST(BoxAnswersTest, Sa100AnswersEveryBoxOfTheSampleReturn) {
  const auto data = SampleReturn();
  ExpectAnswers(*data, "SA100", {
      {"Q1A", "1500.25"},
      {"F250", "HM Inspector of Taxes\r\nLeeds 3"},
      {"F300", "Mr John Albert Edward Smith\r\n12 High Street\r\nLeeds\r\nLS1 4AB"},
      {"900", "1234567890"}, {"903", "123A4567"},
      {"1", "Y"}, {"2", "Y"}, {"3", "N"}, {"4", "N"}, {"5", "Y"},
      {"6.0", "N"}, {"6.1", "N"}, {"6.2", "N"}, {"7", "N"},
      {"8.0", "N"}, {"8.1", "Y"}, {"8.2", "N"}, {"9.0", "Y"}, {"9.1", "N"},
      // 10.3 is empty, so it answers 10.4 less 10.2; 10.6 has no neighbours to subtract.
      {"10.0", "Y"}, {"10.1", "320"}, {"10.2", "80"}, {"10.3", "320"}, {"10.4", "400"},
      {"10.6", ""},
      {"11.0", "Y"}, {"11.1", "3770.4"}, {"11.5", "520"},
      {"11.14", "Incapacity benefit from 6 September 1999"},
      {"12.0", "N"}, {"12.14", "50"}, {"12.15", "150"},
      {"13.0", "N"}, {"13.1A", "Y"}, {"13.1", ""},
      {"14.0", "Y"}, {"14.1", "1200"}, {"14.11", "-15.5"},
      {"15.0", "Y"}, {"15.2A", "14/01/2000"}, {"15.12", "0"},
      {"15A.0", "Y"}, {"15A.7", "60"},
      // Both were born before 6 April 1935 and the wife is the older.
      {"16.0", "Y"}, {"16.1", "01/02/1999"}, {"16.2", "Leeds City Council"},
      {"16.3", "15/03/1934"}, {"16.4", "02/11/1933"},
      {"16.5", "Mrs Mary Smith"}, {"16.6", "21/06/1958"}, {"16.7", "Y"}, {"16.8", "N"},
      {"16.9", "05/04/2000"},
      // The husband's boxes stay empty for a wife, ticked or not.
      {"16.10", ""}, {"16.11", ""}, {"16.12", ""}, {"16.13", ""},
      {"16.14", "N"}, {"16.15", "Y"}, {"16.16", "197.5"}, {"16.17", ""},
      {"17.0", "N"},
      {"18.0", "Y"}, {"18.1", "1250"}, {"18.2", ""}, {"18.2A", ""}, {"18.2B", "0"},
      {"18.3", "0.00"}, {"18.4", "12.34"}, {"18.5", ""}, {"18.6", "Y"}, {"18.7", "0.01"},
      {"18.8", ""},
      {"19.0", "Y"}, {"19A.1", "Y"}, {"19A.2", "35.75"}, {"19A.3", "Cancer Research"},
      {"19A.4", "N"}, {"19A.5", "Y"},
      {"19B.1", ""}, {"19B.2", "Y"}, {"19B.3", "Yorkshire Bank"}, {"19B.4", "J A E Smith"},
      {"19B.5", "401162"}, {"19B.6", "12345678"}, {"19B.7", ""}, {"19B.8", ""}, {"19B.9", ""},
      {"19B.12a", "Acme Nominees"}, {"19B.13a", "1 Bank Street  \r\nLS2 9XX"},
      {"20.0", "Y"}, {"20.1", "420"}, {"21.0", "N"},
      {"22.1", "0113 496 0000"}, {"22.2", "Smith Accountants"},
      {"22.4A", "John"}, {"22.4B", "Albert Edward"}, {"22.4C", "Smith"},
      {"22.5", "M"}, {"22.6", "15/03/1934"}, {"22.7", "AB123456C"}, {"902", "AB123456C"},
      {"23.1", "Y"}, {"23.2", "N"}, {"23.3", "Y"}, {"23.4", "N"},
      {"23.5", "Figures in box 10.1 are estimated"},
      {"24.2", "Attorney"}, {"Sender", "Individual"},
  });
}

// An unticked box may answer "N" or nothing, depending on the box: 9.2 gives "N" where 9.3 stays
// empty. The list keeps the two apart, so a change of conversion shows up even when the data is
// the same.
TEST(BoxAnswersTest, Sa109AnswersEveryBoxOfTheSampleReturn) {
  const auto data = SampleReturn();
  ExpectAnswers(*data, "SA109", {
      {"9.1", "Y"}, {"9.2", "N"}, {"9.3", ""}, {"9.4", "Y"}, {"9.5", "Y"}, {"9.6", ""},
      {"9.7", "N"}, {"9.8", "Y"}, {"9.9", "Y"}, {"9.10", ""}, {"9.11", "45"}, {"9.12", ""},
      {"9.13", "Y"}, {"9.14", "12"}, {"9.15", "British"}, {"9.16", "Spain"},
      // Question 9.17 was not answered, whatever its value holds.
      {"9.17", ""}, {"9.18", ""},
      {"9.19", ""}, {"9.20", ""}, {"9.21", "Y"}, {"9.22", "Y"}, {"9.23", ""}, {"9.24", ""},
      {"9.25", ""}, {"9.26", "30/09/1999"}, {"9.27", "Y"}, {"9.28", ""},
      {"9.29", ""}, {"9.30", "Y"}, {"9.31", ""}, {"9.32", "Spain"}, {"9.33", ""},
      {"9.34", "Y"}, {"9.35", "12.5"}, {"9.36", "Left the UK on 30 September 1999"},
      {"9.37", ""},
  });
}

// A cleared row doesn't answer empty everywhere: 9.2 and 9.7 become "Y" and 9.5 "N", while 9.1 and
// 9.4 turn empty. The number boxes 9.11 and 9.14 answer empty text and not "0".
TEST(BoxAnswersTest, Sa109AnswersOfAClearedResidenceRow) {
  auto data = std::make_unique<ReturnData>();
  // The amount is set to a real zero, not left without a value, and 9.35 must still answer empty.
  // Box 10.6 differs: there a zero is written as "0".
  data->ResidenceRow.cAmountDTR = Amount("0");
  ExpectAnswers(*data, "SA109", {
      {"9.1", ""}, {"9.2", "Y"}, {"9.3", ""}, {"9.4", ""}, {"9.5", "N"}, {"9.7", "Y"},
      {"9.9", ""}, {"9.10", ""}, {"9.11", ""}, {"9.14", ""}, {"9.35", ""},
  });
}

TEST(BoxAnswersTest, KeysAreTakenApartExactly) {
  const auto data = SampleReturn();
  struct Case {
    int instance;
    const char* key;
    const char* answer;
  };
  // A key needs a known form, one bar and a known box, all in exact case. A missing bar, an empty
  // side or a second bar gives empty text, and so does "10.", a group's prefix without a number.
  const Case kCases[] = {
      {0, "SA100|Q1A", "1500.25"},
      {7, "SA100|Q1A", "1500.25"},  // single-instance forms ignore the instance
      {3, "SA109|9.11", "45"},
      {0, "SA100", ""},
      {0, "SA100|", ""},
      {0, "|Q1A", ""},
      {0, "sa100|Q1A", ""},
      {0, "SA100|q1a", ""},
      {0, "SA100|Q1A|", ""},
      {0, "SA101|Q1A", ""},
      {0, "SA100|10.", ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(AnswerBoxValue(*data, c.instance, c.key), c.answer) << c.key << " #" << c.instance;
  }
}

// A table whose later rules are shadowed by earlier ones, exact or prefix.
constexpr answers::BoxRule kLineBoxes[] = {
    answers::Fixed("1", "line 1"),
    answers::Fixed("2", "line 2"),
};
constexpr answers::GridSection kLine{kLineBoxes};
constexpr answers::BoxRule kShadowingRules[] = {
    answers::Fixed("A", "first A"),
    answers::Section("S", kLine),
    answers::Fixed("S1", "exact S1"),  // the prefix before it answers "S1"
    answers::Fixed("A", "second A"),
    answers::Fixed("T1", "exact T1"),  // answers before the prefix after it
    answers::Section("T", kLine),
    answers::Fixed("B", "B"),
};

TEST(BoxAnswersTest, TheFirstMatchingRuleAnswersWhateverTheOrderOfQueries) {
  const auto data = SampleReturn();
  // The order includes repeats and jumps back to earlier rules. After "S1", a search that merely
  // went on from the last hit would reach "second A" before "first A"; the next "A" in the list
  // catches that. "Z", which no rule answers, is followed by "A" to check that a miss leaves
  // nothing behind.
  const BoxCase kInTableOrder[] = {
      {"A", "first A"},  {"S1", "line 1"}, {"S1", "line 1"}, {"A", "first A"},
      {"T1", "exact T1"}, {"T2", "line 2"}, {"T2", "line 2"}, {"B", "B"},
      {"S2", "line 2"},  {"Z", ""},        {"A", "first A"}, {"B", "B"},
  };
  // Each sequence twice over, forwards and backwards, from whatever the last query found.
  for (int round = 0; round < 2; ++round) {
    for (const BoxCase& c : kInTableOrder) {
      EXPECT_EQ(answers::AnswerFromTable(kShadowingRules, *data, 0, c.box), c.answer) << c.box;
    }
    // The backward pass begins with the "B" that ended the forward pass, then mostly asks for
    // rules that stand before the last hit.
    for (auto c = std::rbegin(kInTableOrder); c != std::rend(kInTableOrder); ++c) {
      EXPECT_EQ(answers::AnswerFromTable(kShadowingRules, *data, 0, c->box), c->answer)
          << c->box << " backwards";
    }
  }
}

TEST(BoxAnswersTest, NumberedGroupsAnswerTheirListAndTheDifferenceRule) {
  auto data = std::make_unique<ReturnData>();
  // The index is the number after the dot, so q10[4] is box 10.4. Entries not set here stay empty,
  // and the test relies on that for 10.3, 10.5 and 10.14.
  auto& q10 = data->TaxFormRow.Q10Amounts;
  q10[2] = Amount("20");
  q10[4] = Amount("120");
  q10[6] = Amount("0");
  q10[12] = Amount("7");
  q10[26] = Amount("5");
  data->TaxFormRow.Q12Amounts[13] = Amount("100");
  data->TaxFormRow.Q12Amounts[15] = Amount("150");
  // A difference box that is empty takes its upper neighbour less its lower one: 10.3 is 120 - 20
  // = 100 and 12.14 is 150 - 100 = 50. Box 12.16 is not such a box and stays empty. The twenty
  // nines are more than a 64-bit integer holds and must not wrap round to some valid index.
  ExpectAnswers(*data, "SA100", {
      {"10.3", "100"},   // empty: 10.4 less 10.2
      {"10.3B", "100"},  // the number is read as far as its figures go
      {"10.6", "0"},     // a zero is a value: no difference
      {"10.13", ""},     // 10.14 is empty, so is the difference
      {"10.5", ""},      // empty between 10.4 and 10.6, but not a difference box
      {"10.26", "5"},
      {"10.27", ""},
      {"10.abc", ""},
      {"10.99999999999999999999", ""},
      {"12.14", "50"},
      {"12.16", ""},
  });
}

TEST(BoxAnswersTest, AgeAndSpouseRulesOfQuestion16) {
  struct Case {
    COleDateTime clientBirth;
    COleDateTime spouseBirth;
    const char* spouseSex;
    const char* box;
    const char* answer;
  };
  COleDateTime unknown;
  // The null status marks a date that was never entered, which the rules must tell from a real
  // early date.
  unknown.SetStatus(COleDateTime::null);
  const Case kCases[] = {
      {Day(6, 4, 1935), unknown, "F", "16.3", ""},
      {Day(5, 4, 1935), unknown, "F", "16.3", "05/04/1935"},
      {unknown, Day(1, 1, 1930), "F", "16.4", "01/01/1930"},
      {Day(1, 1, 1929), Day(1, 1, 1930), "F", "16.4", ""},   // the taxpayer is older
      {Day(1, 1, 1940), Day(1, 1, 1936), "F", "16.4", ""},   // too young
      {unknown, unknown, "M", "16.5", ""},
      {unknown, unknown, "M", "16.10", "Y"},
      {unknown, unknown, "M", "16.11", "N"},
      {unknown, unknown, "M", "16.12", "Mr Tom Jones"},  // 16.10 is ticked
      {unknown, unknown, "M", "16.13", "01/05/1990"},
      {unknown, unknown, "F", "16.10", ""},
      {unknown, unknown, "", "16.7", ""},
  };
  for (const Case& c : kCases) {
    // New data for each case keeps the dates and sex of one case out of the next.
    auto data = std::make_unique<ReturnData>();
    data->ClientRow.DOB = c.clientBirth;
    data->SpouseClientRow.DOB = c.spouseBirth;
    data->SpouseClientRow.SEX = c.spouseSex;
    // Name, wedding day and both ticks are the same in all cases, so an empty answer comes from
    // the rule and not from missing data. With sex "F" box 16.10 is empty although ticked; with no
    // sex given 16.7 is empty too.
    data->SpouseClientRow.FullName = "Mr Tom Jones";
    data->DynamicRow.MARRIAGE = Day(1, 5, 1990);
    data->TaxFormRow.SA100Box16_10 = 1;
    data->TaxFormRow.SA100Box16_7 = 1;
    EXPECT_EQ(AnswerBoxValue(*data, 0, std::string("SA100|") + c.box), c.answer)
        << c.box << " spouse " << c.spouseSex;
  }
}

// A date that holds no day must not reach a filed box as "Invalid DateTime".
TEST(BoxAnswersTest, DatesThatAreNotValidAnswerEmpty) {
  auto data = std::make_unique<ReturnData>();
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  COleDateTime outOfRange;
  // The value counts days, and a thousand million of them lie far beyond year 9999, where the
  // type's calendar ends. Writing the field directly leaves the status valid, so a check of the
  // status alone would let this date through.
  outOfRange.m_dt = 1e9;  // valid in name, but no calendar day
  data->ClientRow.DOB = invalid;
  data->ClientRow.Blindness = outOfRange;
  data->TaxFormRow.SA100Box15_2A = invalid;
  data->ResidenceRow.dtArrival = invalid;
  data->ResidenceRow.dtDeparture = outOfRange;
  // The taxpayer's date of birth feeds two boxes, 22.6 and 16.3, so six keys cover the five dates
  // set above.
  const char* const kKeys[] = {"SA100|22.6", "SA100|16.3", "SA100|16.1", "SA100|15.2A",
                               "SA109|9.25", "SA109|9.26"};
  for (const char* key : kKeys) EXPECT_EQ(AnswerBoxValue(*data, 0, key), "") << key;
}

// Null and invalid amounts answer empty under the plain conversion, but null answers "0.00" under
// AmountOrZero. AmountEmptyWhenZero turns a zero into empty text and still writes 0.5.
TEST(BoxAnswersTest, ConversionsWriteEachKindOfValue) {
  COleCurrency nullAmount;
  nullAmount.SetStatus(COleCurrency::null);
  COleCurrency invalidAmount;
  invalidAmount.SetStatus(COleCurrency::invalid);
  COleDateTime nullDate;
  nullDate.SetStatus(COleDateTime::null);
  struct Case {
    answers::BoxValue value;
    Convert convert;
    int operand;
    const char* text;
  };
  // The operand matters in the YesWhenEquals rows: 3 against 3 gives "Y", 2 against 3 gives
  // nothing. TextTrimmed cuts blanks at the end only, so the leading space of " a-b/c" stays,
  // whereas TextWithoutBlanks removes them everywhere.
  const Case kCases[] = {
      {Amount("1234.50"), Convert::Amount, 0, "1234.5"},
      {Amount("100"), Convert::Amount, 0, "100"},
      {Amount("-5"), Convert::Amount, 0, "-5"},
      {nullAmount, Convert::Amount, 0, ""},
      {invalidAmount, Convert::Amount, 0, ""},
      {Amount("-5"), Convert::AmountNoSign, 0, "5"},
      {nullAmount, Convert::AmountOrZero, 0, "0.00"},
      {Amount("0"), Convert::AmountEmptyWhenZero, 0, ""},
      {Amount("0.5"), Convert::AmountEmptyWhenZero, 0, "0.5"},
      {1, Convert::YesNo, 0, "Y"},
      {0, Convert::YesNo, 0, "N"},
      {1, Convert::YesNoWhenTwo, 0, "N"},
      {2, Convert::YesNoWhenTwo, 0, "Y"},
      {0, Convert::YesOrEmpty, 0, ""},
      {3, Convert::YesWhenEquals, 3, "Y"},
      {2, Convert::YesWhenEquals, 3, ""},
      {-7, Convert::Number, 0, "-7"},
      {std::string_view("1"), Convert::YesNoWhenTextOne, 0, "Y"},
      {std::string_view("Y"), Convert::YesNoWhenTextOne, 0, "N"},
      {std::string_view(" a-b/c \t\r\n"), Convert::TextTrimmed, 0, " a-b/c"},
      {std::string_view("a-b-c"), Convert::TextWithoutDash, 0, "abc"},
      {std::string_view("1/2/3"), Convert::TextWithoutSlash, 0, "123"},
      {std::string_view(" a b\tc "), Convert::TextWithoutBlanks, 0, "abc"},
      {Day(5, 4, 1935), Convert::Date, 0, "05/04/1935"},
      {nullDate, Convert::Date, 0, ""},
      {Amount("1"), Convert::Text, 0, ""},  // a conversion of another kind answers nothing
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(answers::ConvertValue(c.value, c.convert, c.operand), c.text) << c.text;
  }
  // One minus sign goes, not all of them, and empty text must be accepted.
  EXPECT_EQ(answers::DropLeadingMinus("--5"), "-5");
  EXPECT_EQ(answers::DropLeadingMinus(""), "");
}

TEST(InstanceCountsTest, CountsEveryKeyOfTheSampleReturn) {
  const auto data = SampleReturn();
  struct Case {
    const char* key;
    int count;
  };
  // A form key such as "SA102" answers 1 or 0 for the page, a section key the number of its rows.
  // The share scheme rows add up: 2 options, 1 EMI and 1 AESOP make the 4 rows in use that the row
  // test below builds on. Unknown keys, wrong case and a box key with a bar count 0.
  const Case kCases[] = {
      {"SA100", 1}, {"Employment", 2}, {"Trade", 0},
      {"SA102", 1}, {"SA102.Options", 2}, {"SA102.EMI", 1}, {"SA102.AESOP", 1},
      {"SA102.Acquired", 0},
      {"SA104", 0},  // partnership rows, but box 4 is not ticked
      {"SA105", 1}, {"SA107", 0},
      {"SA106", 1}, {"SA106.F4", 2}, {"SA106.F5", 1},
      {"SA106.6.1", 2},  // the partnership's own foreign row is left out
      {"SA106.6.1A", 1}, {"SA106.6.2A", 1}, {"SA106.6.2B", 2}, {"SA106.6.2C", 1},
      {"SA106.6.2D", 1}, {"SA106.6.2E", 1}, {"SA106.6.2F", 1}, {"SA106.6.2G", 1},
      {"SA106.6.3", 1}, {"SA106.6.4", 2},
      {"SA108", 1}, {"SA108.F1", 0}, {"SA108.1", 4}, {"SA108.2", 0}, {"SA108.3", 1},
      {"SA108.8.UA", 2}, {"SA108.8.LA", 1}, {"SA108.8.MA", 1},
      {"SA109", 1},
      {"sa100", 0}, {"", 0}, {"SA100|Q1A", 0}, {"SA106.6.5", 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(AnswerInstanceCount(*data, c.key), c.count) << c.key;
}

TEST(InstanceCountsTest, PageFlagsGateTheirSections) {
  struct Case {
    const char* change;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*apply)(ReturnData& data);
    const char* key;
    int count;
  };
  const auto noShareSchemes = [](ReturnData& d) { d.TaxFormRow.SA100Box2 = 0; };
  const auto partnershipPage = [](ReturnData& d) { d.TaxFormRow.SA100Box4 = 1; };
  const auto noF4 = [](ReturnData& d) { d.TaxFormRow.SA106Box6_28 = 0; };
  const auto noF5 = [](ReturnData& d) { d.TaxFormRow.SA106Box6_2Da_1Part3 = 0; };
  const auto noForeignPage = [](ReturnData& d) { d.TaxFormRow.SA106Box6_2Da_1 = 0; };
  // 150 is more rows than the table has; the count must stop at kReturnRows so that nobody goes on
  // to ask for rows past its end.
  const auto brokenCount = [](ReturnData& d) { d.EmployRowCount = 150; };
  const auto f1List = [](ReturnData& d) { d.TaxFormRow.SA108F1Flag = 1; };
  // The expected counts are to be read against those of the unchanged sample. Clearing F4 takes
  // "SA106.F4" from 2 to 1 and clearing F5 takes it to 0. Setting the F1 flag moves the four rows
  // of "SA108.1" to "SA108.F1", which counted 0 before.
  const Case kCases[] = {
      {"box 2 clear", noShareSchemes, "SA102", 0},
      {"box 2 clear", noShareSchemes, "SA102.Options", 0},
      {"box 2 clear", noShareSchemes, "SA102.AESOP", 0},
      {"box 4 ticked", partnershipPage, "SA104", 1},
      {"F4 clear", noF4, "SA106.F4", 1},
      {"F5 clear", noF5, "SA106.F4", 0},
      {"F5 clear", noF5, "SA106.F5", 0},
      {"F5 clear", noF5, "SA106.6.2D", 0},
      {"no foreign page", noForeignPage, "SA106", 0},
      {"no foreign page", noForeignPage, "SA106.F5", 0},
      {"no foreign page", noForeignPage, "SA106.6.1", 2},  // grids count whatever the flags
      {"count past the table", brokenCount, "Employment", kReturnRows},
      {"F1 set", f1List, "SA108.F1", 4},
      {"F1 set", f1List, "SA108.1", 0},
      {"F1 set", f1List, "SA108.3", 0},
      {"F1 set", f1List, "SA108.8.UA", 2},  // category lines count whatever the flag
  };
  for (const Case& c : kCases) {
    // Every case changes its own sample, so the flags of one never add to those of the next.
    const auto data = SampleReturn();
    c.apply(*data);
    EXPECT_EQ(AnswerInstanceCount(*data, c.key), c.count) << c.change << ": " << c.key;
  }
}

// A section with too few rows of its kind answers from the cleared row after the last
// one in use; a full table has no such row.
TEST(RowKindTest, PicksTheNthRowOfAKindAndNeverReadsPastTheTable) {
  const auto data = SampleReturn();
  // The expectations compare addresses, so they check which row was picked and not merely that its
  // contents look right.
  const CBrelShareSchemesSet* rows = data->ShareSchemesRows;
  // The options stand in rows 1 and 3, and rows 0 to 3 are in use. Asking for a third option
  // therefore gives row 4, the first cleared one, and so does asking for the first row of a kind
  // that has none.
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kOptionSchemes, 0), &rows[1]);
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kOptionSchemes, 1), &rows[3]);
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kOptionSchemes, 2), &rows[4]);
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kAcquiredShares, 0), &rows[4]);

  // Now all rows are EMI and in use, so index 99 is the last row. A further EMI row, or any option
  // row, has no cleared row to fall back on and gives a null pointer, which callers must expect.
  for (int i = 0; i < kReturnRows; ++i) data->ShareSchemesRows[i].SchemeType = "EMI";
  data->ShareSchemesRowCount = kReturnRows;
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kEmiSchemes, 99), &rows[99]);
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kEmiSchemes, 100), nullptr);
  EXPECT_EQ(answers::PickRowOfKind(*data, answers::kOptionSchemes, 0), nullptr);
}

}  // namespace
