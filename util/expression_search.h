#pragma once
// CExpressionSearch matches texts against a wildcard pattern: "*" stands for any
// run of characters, "?" for one character, every other character matches without
// regard to letter case. A mismatch falls back only to the last "*" before it,
// keeping the text position; there is no wider backtracking.

#include <vector>

class CExpressionSearch {
 public:
  struct Action {
    char ch;            // upper-cased; 0 for "?" and for the final action
    int nextState;      // after a match; -2 accepts
    int mismatchState;  // after a mismatch; -1 fails, -2 accepts
  };

  void Compile(const char* pattern);
  // Non-zero when the texts, read one after another as one text, match. An empty
  // pattern matches everything.
  int Match(const char* const* texts, int count) const;

  const std::vector<Action>& Actions() const { return actions_; }

 private:
  std::vector<Action> actions_;
};
