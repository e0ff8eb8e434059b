/*
 * Splits a text at one separator character, once through the IsDone, CurrentItem, Next loop and
 * once through the values that Next returns.
 */
#include "util/token_itr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The iterator takes a writable char*, so the text is passed by value, and each token is copied
// into a string before that buffer goes.
std::vector<std::string> Tokens(std::string text, char separator) {
  std::vector<std::string> tokens;
  for (CStringTokenItr it(text.data(), separator); !it.IsDone(); it.Next()) {
    tokens.emplace_back(it.CurrentItem());
  }
  return tokens;
}

}  // namespace

TEST(CStringTokenItr, SplitsAtTheSeparator) {
  using Tokens_ = std::vector<std::string>;
  struct Case {
    const char* text;
    char separator;
    Tokens_ tokens;
  };
  // A separator at the end adds no empty token, but one at the start does. A null separator never
  // splits.
  const Case kCases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {"a,,b", ',', {"a", "", "b"}},
      {"a,", ',', {"a"}},
      {",a", ',', {"", "a"}},
      {"", ',', {}},
      {"abc", ',', {"abc"}},
      {"a,b", '\0', {"a,b"}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Tokens(c.text, c.separator), c.tokens) << c.text;
}

TEST(CStringTokenItr, NextReturnsThePreviousTokenAndStopsWhenDone) {
  char text[] = "x;y";
  CStringTokenItr it(text, ';');
  EXPECT_STREQ(it.Next(), "x");
  EXPECT_STREQ(it.Next(), "y");
  EXPECT_TRUE(it.IsDone());
  EXPECT_EQ(it.Next(), nullptr);
  EXPECT_TRUE(it.IsDone());
  EXPECT_TRUE(CStringTokenItr(nullptr, ';').IsDone());
}
