// Text, line, comparison and substring built-ins, global variables and message boxes.

#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "platform/win/recording_presenter.h"
#include "script/tests/builtin_fixture.h"

namespace Tolk::test {
namespace {

struct Case {
  const char* call;
  const char* expected;
};

// Two break characters in a row, alike or not, count as one break. Three LF are thus a pair and a
// single, which puts an empty line between "a" and "b" and makes 3 lines. A break at the very end
// starts no further line.
TEST(BuiltinTextTest, LinesBreakAtOneOrTwoBreakCharacters) {
  const Case kCases[] = {
      {R"~(GetNumLines("a" + CR() + LF() + "b"))~", "2"},
      {R"~(GetNumLines("a" + CR() + LF()))~", "1"},
      {R"~(GetNumLines(""))~", "0"},
      {R"~(GetNumLines("a" + LF() + LF() + LF() + "b"))~", "3"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateInt(c.call), c.expected) << c.call;
  const Case kLines[] = {
      {R"~(GetStringLine("a" + CR() + LF() + CR() + LF() + "b", 1))~", ""},
      {R"~(GetStringLine("a" + CR() + LF() + CR() + LF() + "b", 2))~", "b"},
      {R"~(GetStringLine("a" + LF() + LF() + "b", 1))~", "b"},
      {R"~(GetStringLine("a" + CR() + CR() + "b", 0))~", "a"},
      {R"~(GetStringLine("a" + LF() + "b", 5))~", ""},
      {R"~(GetStringLine("a" + LF() + "b", -1))~", ""},
      {R"~(GetStringLine("", 0))~", ""},
  };
  for (const Case& c : kLines) EXPECT_EQ(EvaluateText(c.call), c.expected) << c.call;
}

// The sign of StrCmp is the reverse of C's strcmp: "a" against "b" is positive. It tells case
// apart, while StrIsEqual and StriStr ignore it. StriStr gives a position from 0, or -1 when
// nothing matches. IsDigit and IsLetter judge by the first character, so "7a" is a digit.
TEST(BuiltinTextTest, ComparisonsAndSearches) {
  const Case kCases[] = {
      {R"~(StrCmp("a", "b") > 0)~", "1"},   {R"~(StrCmp("b", "a") < 0)~", "1"},
      {R"~(StrCmp("a", "a"))~", "0"},       {R"~(StrCmp("a", "A") < 0)~", "1"},
      {R"~(StrIsEqual("Tax", "TAX"))~", "1"}, {R"~(StrIsEqual("Tax", "Taxes"))~", "0"},
      {R"~(StriStr("Hello", "LL"))~", "2"}, {R"~(StriStr("Hello", "x"))~", "-1"},
      {R"~(StrIsEmpty(""))~", "1"},         {R"~(StrIsEmpty(" "))~", "0"},
      {R"~(StrLen("abc"))~", "3"},          {R"~(StrToInt("  -42x"))~", "-42"},
      {R"~(StrToInt("x"))~", "0"},          {R"~(IsDigit("7a"))~", "1"},
      {R"~(IsDigit("a7"))~", "0"},          {R"~(IsLetter("q1"))~", "1"},
      {R"~(IsLetter(""))~", "0"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateInt(c.call), c.expected) << c.call;
}

// StrMid takes a negative start as 0 without shortening the count, so -2 with count 2 gives "ab".
// A count past the end is cut to what is there, and a negative one gives an empty text.
TEST(BuiltinTextTest, CopiesAndParts) {
  const Case kCases[] = {
      {R"~(StrMid("abcdef", 2, 10))~", "cdef"}, {R"~(StrMid("abc", 5, 1))~", ""},
      {R"~(StrMid("abcdef", 1, 2))~", "bc"},    {R"~(StrMid("abc", -2, 2))~", "ab"},
      {R"~(StrMid("abc", 1, -1))~", ""},        {R"~(strLTrim("  a b  "))~", "a b  "},
      {R"~(strRTrim("  a b  "))~", "  a b"},    {R"~(IntToStr(-9223372036854775807))~", "-9223372036854775807"},
      {R"~(MakeUpper("Tax 2024 é"))~", "TAX 2024 é"}, {R"~(MakeLower("TaX"))~", "tax"},
  };
  for (const Case& c : kCases) EXPECT_EQ(EvaluateText(c.call), c.expected) << c.call;
}

TEST(BuiltinTextTest, GlobalVariablesOutliveARunAndMatchWithCase) {
  // Both runs need this same machine, since the variables live in it; RunScript clears only the
  // kept texts between them.
  KeepingMachine machine;
  ASSERT_TRUE(RunBody(R"(SetGlobalVar("Year", "2024"); SetGlobalVar("Year", "2025");)", machine).ran);
  const ScriptOutcome outcome = RunBody(
      R"(KeepText(GetGlobalVar("Year")); KeepText(GetGlobalVar("YEAR"));)", machine);
  // The later value replaced the first, and the name in other case reads as empty without failing
  // the run.
  EXPECT_EQ(outcome.kept, (std::vector<std::string>{"2025", ""}));
}

TEST(BuiltinTextTest, MessageBoxesGoThroughThePresenter) {
  // The answers are used in order: "ok" for the first box, "no" for the second.
  RecordingPresenter presenter({"ok", "no"});
  SetPresenter(&presenter);
  const ScriptOutcome outcome = RunBody(
      R"(MessageBox("Caption", "Text"); KeepInt(MessageBoxEx("Ask", "Sure?", 36));)");
  // Reset before the first ASSERT, which may leave the test early; the global pointer would then
  // outlive the local presenter.
  SetPresenter(nullptr);
  ASSERT_TRUE(outcome.ran) << outcome.errorText;
  EXPECT_EQ(outcome.kept, std::vector<std::string>{std::to_string(IDNO)});
  ASSERT_EQ(presenter.MessageBoxes().size(), 2u);
  EXPECT_EQ(presenter.MessageBoxes()[0].caption, "Caption");
  EXPECT_EQ(presenter.MessageBoxes()[0].text, "Text");
  // The script passed 36, which is MB_YESNO (4) plus MB_ICONQUESTION (32); the presenter gets the
  // two apart.
  EXPECT_EQ(presenter.MessageBoxes()[1].buttons, MB_YESNO);
  EXPECT_EQ(presenter.MessageBoxes()[1].icon, MB_ICONQUESTION);
}

}  // namespace
}  // namespace Tolk::test
