/*
 * Checks wildcard matching in two stages: the table of actions that Compile builds from a pattern,
 * and the answers Match gives by running it over a text. Compile comes before Match and may be
 * called again on the same object to replace the pattern.
 */
#include "util/expression_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int MatchOne(const char* pattern, const char* text) {
  CExpressionSearch search;
  search.Compile(pattern);
  return search.Match(&text, 1);
}

}  // namespace

TEST(CExpressionSearch, CompilesToActions) {
  struct Case {
    const char* pattern;
    std::vector<std::vector<int>> actions;  // ch, nextState, mismatchState
  };
  // Letters are stored in upper case; -1 means failure and -2 success. A leading star adds no
  // action but sends mismatches back to state 0, so the search starts over. A question mark has ch
  // 0 and moves on either way.
  const Case kCases[] = {
      {"a*", {{'A', 1, -1}, {0, -2, -2}}},
      {"*ab", {{'A', 1, 0}, {'B', 2, 0}, {0, -2, 0}}},
      {"?x", {{0, 1, 1}, {'X', 2, -1}, {0, -2, -1}}},
      {"", {}},
  };
  for (const Case& c : kCases) {
    CExpressionSearch search;
    search.Compile(c.pattern);
    std::vector<std::vector<int>> actions;
    for (const CExpressionSearch::Action& a : search.Actions()) {
      actions.push_back({a.ch, a.nextState, a.mismatchState});
    }
    EXPECT_EQ(actions, c.actions) << c.pattern;
  }
}

TEST(CExpressionSearch, MatchesWildcards) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // With "*ab" and "aab" the second a fails to match B, yet it must still count as a new start for
  // the match to succeed.
  const Case kCases[] = {
      {"*", "anything", true},   {"*", "", true},       {"", "anything", true},
      {"a*", "a", true},         {"a*", "abc", true},   {"a*", "ABC", true},
      {"a*", "b", false},        {"a?c", "abc", true},  {"a?c", "AXC", true},
      {"a?c", "ac", false},      {"*ab", "aab", true},  {"*ab", "xxab", true},
      {"*ab", "abx", false},     {"ab", "abc", false},  {"ab", "AB", true},
      {"*.txt", "a.TXT", true},  {"*.txt", "a.txt.bak", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(MatchOne(c.pattern, c.text) != 0, c.matches) << c.pattern << " / " << c.text;
  }
}

TEST(CExpressionSearch, ReadsAnArrayAsOneText) {
  CExpressionSearch search;
  search.Compile("xy*");
  // The strings are read as one text, here "xyz"; an empty entry does not end it.
  const char* split[] = {"x", "", "yz"};
  EXPECT_TRUE(search.Match(split, 3));
  const char* wrong[] = {"x", "z"};
  EXPECT_FALSE(search.Match(wrong, 2));
  search.Compile("ab");
  const char* empties[] = {"", "a", "", "b", ""};
  EXPECT_TRUE(search.Match(empties, 5));
}
