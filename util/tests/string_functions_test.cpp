/*
 * Pins the exact results of the text helpers: edits inside a buffer, percent texts, searches that
 * ignore case, splitting and joining, and strings read from a module's resources. The larger tests
 * run a table of cases through one function and label a failure with the case's name or input.
 * Expected values are whole strings, so a stray blank, a lost empty part or leftover old contents
 * makes a case fail.
 */
#include "util/in_place_text.h"
#include "util/number_text.h"
#include "util/resource_text.h"
#include "util/string_array.h"
#include "util/text_search.h"
#include "util/std_error.h"
#include "util/tests/program_strings.h"

#include "platform/win/module.h"
#include "platform/win/string_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(InPlaceText, EditsTheArray) {
  struct Case {
    const char* name;
    // One signature serves the whole table; strStripChar needs a second argument, so a lambda
    // without captures supplies it.
    char* (*edit)(char*);
    const char* text;
    const char* expected;
  };
  const Case kCases[] = {
      {"ltrim", strltrim, " \t ab c ", "ab c "},
      {"ltrim blanks", strltrim, "   ", ""},
      {"rtrim", strrtrim, " ab c \r\n", " ab c"},
      {"btrim", strbtrim, "\t ab \n", "ab"},
      {"strip", [](char* t) { return strStripChar(t, '-'); }, "-a-b--c-", "abc"},
      {"ucase words", strUCaseWords, "john  o'neil\tsmith", "John  O'neil\tSmith"},
      {"zeros", TrimTrailingZeros, "12.500", "12.5"},
      {"zeros and point", TrimTrailingZeros, "12.000", "12"},
      {"zero", TrimTrailingZeros, "0.0", "0"},
      {"no point", TrimTrailingZeros, "100", "100"},
  };
  for (const Case& c : kCases) {
    std::string buffer(c.text);
    // Each edit must return the start of the buffer it was given, so trimming on the left has to
    // move the text down: " \t ab c " becomes "ab c " at the same address.
    EXPECT_EQ(c.edit(buffer.data()), buffer.data()) << c.name;
    // The char* edits only move the terminator and buffer.size() stays as it was, so the
    // comparison reads up to the null. The std::string overloads below must shorten the string
    // itself.
    EXPECT_STREQ(buffer.c_str(), c.expected) << c.name;
  }
  std::string number = "0.250";
  TrimTrailingZeros(number);
  EXPECT_EQ(number, "0.25");
  std::string text = "a.b.c";
  EXPECT_STREQ(strStripChar(text, '.'), "abc");
  EXPECT_EQ(text, "abc");
  EXPECT_THROW(strltrim(nullptr), std::invalid_argument);
}

TEST(InPlaceText, StrnzcpyStaysWithinTheDestination) {
  char buffer[6];
  std::memset(buffer, 'X', sizeof buffer);
  // The count includes the terminator: 4 gives "abc" and a null, and buffer[4] keeps its 'X'.
  strnzcpy(buffer, "abcdefgh", 4);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], 'X');
  strnzcpy(buffer, "a", 4);
  // A shorter text is padded with nulls up to the count, which wipes the "bc" left by the first
  // copy.
  EXPECT_EQ(std::string(buffer, 4), std::string("a\0\0\0", 4));
  // A count of zero writes nothing, not even a terminator.
  strnzcpy(buffer, "zzz", 0);
  EXPECT_EQ(buffer[0], 'a');
}

TEST(NumberText, PercentTextsAndNearlyEqualDoubles) {
  struct Case {
    double value;
    int decimals;
    bool addPercent;
    bool showZero;
    const char* expected;
  };
  // Values are rounded to the given decimals, then trailing zeros go: 12.50 gives "12.5%" and -7.0
  // gives "-7". Zero gives an empty text unless showZero is set, and the old text is replaced
  // either way.
  const Case kCases[] = {
      {12.50, 2, true, false, "12.5%"},
      {0.0, 2, true, false, ""},
      {0.0, 2, true, true, "0%"},
      {3.14159, 3, false, false, "3.142"},
      {-7.0, 1, false, false, "-7"},
  };
  for (const Case& c : kCases) {
    std::string text = "old";
    CreateStringPCentFromValue(c.value, text, c.decimals, c.addPercent, c.showZero);
    EXPECT_EQ(text, c.expected) << c.value;
  }
  EXPECT_TRUE(DoublesAreEqual(1.0, 1.0 + 5e-9));
  EXPECT_FALSE(DoublesAreEqual(1.0, 1.0 + 2e-8));
}

TEST(TextSearch, FindsIgnoringCase) {
  const char* text = "ABCdef";
  EXPECT_EQ(stristr(text, "cD"), text + 2);
  EXPECT_EQ(stristr(text, "EFG"), nullptr);
  EXPECT_EQ(stristr("", "a"), nullptr);
}

TEST(TextSearch, ReplacesEveryOccurrence) {
  struct Case {
    const char* text;
    const char* sought;
    const char* replacement;
    const char* expected;  // null: nothing to replace
  };
  // Matches do not overlap: in "aaaa" the search for "aa" resumes after the first pair and finds
  // one more, giving "bb".
  const Case kCases[] = {
      {"a-B-b", "b", "xyz", "a-xyz-xyz"},
      {"aaaa", "aa", "b", "bb"},
      {"Hello World", "WORLD", "", "Hello "},
      {"abc", "x", "y", nullptr},
  };
  for (const Case& c : kCases) {
    const std::unique_ptr<char[]> result = strReplaceString(c.text, c.sought, c.replacement);
    if (c.expected == nullptr) {
      EXPECT_EQ(result, nullptr) << c.text;
    } else {
      EXPECT_STREQ(result.get(), c.expected) << c.text;
    }
  }
  EXPECT_THROW(strReplaceString("abc", "", "x"), std::invalid_argument);
}

TEST(TextSearch, DoublesACharacter) {
  std::unique_ptr<char[]> doubled;
  // The return value is 1 with or without a match, so callers must test the pointer: it is null
  // when there was nothing to double, even if it held a text before the call.
  EXPECT_EQ(strDupChr("a'b''", doubled, '\''), 1);
  EXPECT_STREQ(doubled.get(), "a''b''''");
  EXPECT_EQ(strDupChr("ab", doubled, '\''), 1);
  EXPECT_EQ(doubled, nullptr);
}

TEST(StringArray, SplitsAndJoins) {
  using Parts = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* separator;
    Parts parts;
  };
  // A separator at the end adds no empty part, but two in a row do. An empty separator splits into
  // characters, a null one leaves the text whole, and an empty text must still clear the stale
  // entry.
  const Case kCases[] = {
      {"a,b", ",", {"a", "b"}},
      {"a,b,", ",", {"a", "b"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a--b", "--", {"a", "b"}},
      {"", ",", {}},
      {"abc", "", {"a", "b", "c"}},
      {"a,b", nullptr, {"a,b"}},
  };
  for (const Case& c : kCases) {
    Parts parts = {"stale"};
    SplitString(c.text, c.separator, parts);
    EXPECT_EQ(parts, c.parts) << c.text;
  }
  EXPECT_EQ(JoinStringArray({"a", "", "b"}, ", "), "a, , b");
  EXPECT_EQ(JoinStringArray({}, ","), "");
  // A null separator joins with a null byte, so the expected string needs its length of 3 spelled
  // out.
  EXPECT_EQ(JoinStringArray({"a", "b"}, nullptr), std::string("a\0b", 3));
}

TEST(ResourceText, LoadsAModulesStringResource) {
  // The address of a function finds the module that holds it. Below, kDamagedForm gives one text
  // in this module and another for a null module, which proves that the module is respected.
  const HMODULE gantry = ModuleFromAddress(reinterpret_cast<const void*>(&ShowError));
  struct Case {
    HMODULE module;
    LPCSTR type;
    UINT id;
    const char* text;
  };
  const Case kCases[] = {
      {nullptr, RT_STRING, kDamagedForm, "The form is damaged"},
      {gantry, RT_STRING, 2, "You must enter some text."},
      {gantry, RT_STRING, kDamagedForm, "You must enter a valid date"},
      {nullptr, RT_STRING, kMissingString, ""},
      {nullptr, reinterpret_cast<LPCSTR>(std::uintptr_t{10}), kDamagedForm, ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LoadStringFromResource(c.module, c.type, c.id), c.text) << c.id;
  }
}
