// Date built-ins: UK date texts, and a clock the tests fix.

#include <gtest/gtest.h>

#include "script/script_clock.h"
#include "script/tests/builtin_fixture.h"

namespace Tolk::test {
namespace {

// One row of a table: a built-in's call in script source, and the text its outcome must equal.
// That text is the integer's digits in the first table and the whole error message in the second.
struct Case {
  const char* call;
  const char* expected;
};

// The 365 row fixes the day-first order: read month first, the same texts would lie 335 days
// apart. Twelve hours across midnight give 0, so a span counts full 24-hour days, not calendar
// dates. Unreadable text yields 0 from DateIsValid and -1 from the getters instead of stopping the
// script.
TEST(BuiltinDateTest, DatesAreReadDayMonthYear) {
  const Case kCases[] = {
      {R"~(DateCompare("01/04/2024", "05/04/2024"))~", "-1"},
      {R"~(DateCompare("05/04/2024", "01/04/2024"))~", "1"},
      {R"~(DateCompare("5/4/2024", "05/04/2024"))~", "0"},
      {R"~(DateSpan("06/04/2023", "05/04/2024"))~", "365"},
      {R"~(DateSpan("05/04/2024", "06/04/2023"))~", "-365"},
      {R"~(DateSpan("01/01/2024 18:00", "02/01/2024 06:00"))~", "0"},
      {R"~(DateSpan("28/12/1899", "01/01/1900"))~", "4"},
      {R"~(DateSpan("03/01/0100", "31/12/9999"))~", "3615897"},
      {R"~(DateIsValid("29/02/2024"))~", "1"},
      {R"~(DateIsValid("29/02/2023"))~", "0"},
      {R"~(DateIsValid("tomorrow"))~", "0"},
      {R"~(DateGetDay("31/01/2024"))~", "31"},
      {R"~(DateGetMonth("31/01/2024"))~", "1"},
      {R"~(DateGetYear("31/01/2024"))~", "2024"},
      {R"~(DateGetDay("31/02/2024"))~", "-1"},
      {R"~(DateGetMonth(""))~", "-1"},
      {R"~(DateGetYear("x"))~", "-1"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateInt(c.call), c.expected) << c.call;
}

// 3615897 days, reached in the table above from 03/01/0100, still passes; one day more, here
// backwards from 31/12/9999 to 02/01/0100, is refused.
TEST(BuiltinDateTest, UnreadableDatesAndTooWideSpansNameBothArguments) {
  const Case kCases[] = {
      {R"~(DateCompare("32/01/2024", "01/01/2024"))~",
       "Invalid date argument in DateCompare function\n\r. Args passed:32/01/2024,01/01/2024"},
      {R"~(DateSpan("01/01/2024", "nope"))~",
       "Invalid date argument in DateSpan function\n\r. Args passed:01/01/2024,nope"},
      {R"~(DateSpan("01/01/0100", "31/12/9999"))~",
       "Invalid Date Span\n\r. Args passed:01/01/0100,31/12/9999"},
      {R"~(DateSpan("31/12/9999", "02/01/0100"))~",
       "Invalid Date Span\n\r. Args passed:31/12/9999,02/01/0100"},
  };
  for (const Case& c : kCases) {
    const ScriptOutcome outcome = RunBody(std::string("KeepInt(") + c.call + ");");
    EXPECT_FALSE(outcome.ran) << c.call;
    EXPECT_EQ(outcome.errorCode, 5050) << c.call;
    EXPECT_EQ(outcome.errorText, c.expected);
  }
}

TEST(BuiltinDateTest, NowAndLongDatesUseUkFormats) {
  // Each part below ten shows the zero padding, as in 09:07:03.
  SetScriptClock(COleDateTime(2024, 4, 5, 9, 7, 3));
  const ScriptOutcome outcome = RunBody(
      R"(KeepText(GetCurrentDate()); KeepText(GetCurrentTime());
         KeepText(ConvertDateToLongDate("5/4/2024")); KeepText(ConvertDateToLongDate("x"));)");
  // The clock outlives the script run, so the fixed time is taken off before anything else can
  // read it.
  SetScriptClock(std::nullopt);
  EXPECT_EQ(outcome.kept,
            (std::vector<std::string>{"05/04/2024", "09:07:03", "05 April 2024", ""}));
}

}  // namespace
}  // namespace Tolk::test
