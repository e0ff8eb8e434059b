/*
 * Compile turns the pattern into a table of states, one for each character other than "*" and a
 * final one; Match walks it over the texts.
 */
#include "util/expression_search.h"

#include "util/argument_check.h"
#include "util/char_class.h"

namespace {

// Negative, so neither can be a table index and both end the walk.
constexpr int kFail = -1;
constexpr int kAccept = -2;

}  // namespace

void CExpressionSearch::Compile(const char* pattern) {
  Gantry::internal::RequireText(pattern, "CExpressionSearch::Compile");
  actions_.clear();
  if (*pattern == '\0') return;
  int lastStar = kFail;
  for (const char* p = pattern; *p != '\0'; ++p) {
    const int next = static_cast<int>(actions_.size()) + 1;
    if (*p == '*') {
      // A star adds no state; it marks the one that follows as the place to return to. In "a*b"
      // that is state 1, the "b".
      lastStar = next - 1;
    } else if (*p == '?') {
      // No text character equals 0, so "?" advances through its mismatch state.
      actions_.push_back({0, next, next});
    } else {
      actions_.push_back({Gantry::internal::UpperCase(*p), next, lastStar});
    }
  }
  // A trailing "*" accepts whatever is left of the text.
  if (lastStar == static_cast<int>(actions_.size())) lastStar = kAccept;
  actions_.push_back({0, kAccept, lastStar});
}

int CExpressionSearch::Match(const char* const* texts, int count) const {
  if (actions_.empty()) return 1;
  int state = 0;
  for (int t = 0; t < count && state >= 0; ++t) {
    const char* p = texts[t];
    if (p == nullptr) continue;
    while (*p != '\0' && state >= 0) {
      const Action& action = actions_[static_cast<std::size_t>(state)];
      if (Gantry::internal::UpperCase(*p) == action.ch) {
        state = action.nextState;
        ++p;
      } else {
        // Falling back to an earlier star retries the same character there.
        const int fallback = action.mismatchState;
        // Staying or moving forward uses up the character.
        if (fallback >= state) ++p;
        state = fallback;
      }
    }
  }
  return state == kAccept || state == static_cast<int>(actions_.size()) - 1;
}
