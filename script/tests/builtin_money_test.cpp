// Money, percentage and number built-ins.

#include <gtest/gtest.h>

#include "script/tests/builtin_fixture.h"

namespace Tolk::test {
namespace {

// One expression and the text its result is kept as. Integers are compared in decimal form, so a
// failed run can stand in the same column as "error 5043".
struct Case {
  const char* call;
  const char* expected;
};

// Brackets or a minus sign make the amount negative, and commas between digits are skipped. A
// third decimal is dropped, not rounded: "12.345" gives 1234. Reading stops at the first character
// that cannot belong to the amount, so "12abc" gives 1200, while "abc12" and a number too large to
// hold give 0. The pound sign's literal is split because a hex escape would otherwise take the 5
// as another digit.
TEST(BuiltinMoneyTest, PoundsToPenceReadsTheTextAsMoney) {
  const Case kCases[] = {
      {R"~(PoundsToPence("(12.50)"))~", "-1250"}, {R"~(PoundsToPence("12.5"))~", "1250"},
      {R"~(PoundsToPence("7"))~", "700"},         {R"~(PoundsToPence(""))~", "0"},
      {R"~(PoundsToPence("(12.5)"))~", "-1250"},  {R"~(PoundsToPence("(50.5)"))~", "-5050"},
      {R"~(PoundsToPence("1,234.50"))~", "123450"}, {R"~(PoundsToPence("-0.05"))~", "-5"},
      {R"~(PoundsToPence("12.345"))~", "1234"},   {R"~(PoundsToPence(" 3.10 "))~", "310"},
      {R"~(PoundsToPence("12abc"))~", "1200"},    {R"~(PoundsToPence("99999999999999999999"))~", "0"},
      {R"~(PoundsToPence("12.5p"))~", "1250"},    {R"~(PoundsToPence("-3.1x"))~", "-310"},
      {R"~(PoundsToPence("( 7.25 )"))~", "-725"}, {"PoundsToPence(\"\xA3" "5 each\")", "500"},
      {R"~(PoundsToPence("12,abc"))~", "1200"},   {R"~(PoundsToPence("abc12"))~", "0"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateInt(c.call), c.expected) << c.call;
}

// Zero prints as an empty text except in the WithZero forms. The lowest Int is written as a
// subtraction because its magnitude, 9223372036854775808, is one more than the largest Int; it
// must still print all its digits.
TEST(BuiltinMoneyTest, PenceToPoundsFormsTable) {
  const Case kCases[] = {
      {"PenceToPounds(5)", "0.05"},
      {"PenceToPounds(0)", ""},
      {"PenceToPounds(-50)", "-0.50"},
      {"PenceToPounds(-150)", "-1.50"},
      {"PenceToPounds(123456)", "1234.56"},
      {"PenceToPoundsWithZero(0)", "0.00"},
      {"PenceToPoundsWithZero(-5)", "-0.05"},
      {"PenceToPoundsWithZero(1005)", "10.05"},
      {"PenceToPoundsBrackets(0)", ""},
      {"PenceToPoundsBrackets(-50)", "(0.50)"},
      {"PenceToPoundsBrackets(-150)", "(1.50)"},
      {"PenceToPoundsBrackets(150)", "1.50"},
      {"PenceToPoundsBracketsWithZero(0)", "0.00"},
      {"PenceToPoundsBracketsWithZero(-5)", "(0.05)"},
      {"PenceToPounds(-9223372036854775807 - 1)", "-92233720368547758.08"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateText(c.call), c.expected) << c.call;
}

// 10% of 5 is 0.5 and gives 1, of -5 gives -1, and of 14 is 1.4 and gives 1. Ten times the largest
// Int does not fit, and the run fails instead of wrapping round.
TEST(BuiltinMoneyTest, CalcPercentageRoundsHalvesAwayFromZero) {
  const Case kCases[] = {
      {R"~(CalcPercentage(250, "10"))~", "25"}, {R"~(CalcPercentage(5, "10"))~", "1"},
      {R"~(CalcPercentage(-5, "10"))~", "-1"},  {R"~(CalcPercentage(14, "10"))~", "1"},
      {R"~(CalcPercentage(999, "0"))~", "0"},   {R"~(CalcPercentage(1000, "17.5"))~", "175"},
      {R"~(CalcPercentage(9223372036854775807, "1000"))~", "error 5043"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateInt(c.call), c.expected) << c.call;
}

// A divisor that is not a number counts as zero, so "abc" fails with the same code as "0.0".
// ValueToReal gives "2" for 2.5 without decimals, unlike the rounding of CalcPercentage, and takes
// a negative number of decimals as none.
TEST(BuiltinMoneyTest, DecimalTextsDivideAndPrint) {
  const Case kCases[] = {
      {R"~(StrDiv("1", "4"))~", "0.250000"},
      {R"~(StrDiv("-7.5", "2.5"))~", "-3.000000"},
      {R"~(StrDiv("1", "0.0"))~", "error 5010"},
      {R"~(StrDiv("1", "abc"))~", "error 5010"},
      {R"~(ValueToReal("3.14159", 2))~", "3.14"},
      {R"~(ValueToReal("2.5", 0))~", "2"},
      {R"~(ValueToReal("2", -3))~", "2"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateText(c.call), c.expected) << c.call;
}

}  // namespace
}  // namespace Tolk::test
