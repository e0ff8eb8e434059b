#pragma once
// Words the filing views share: a text that counts, a tick box that is ticked, and a
// form selection put back once a rule has read what it needs elsewhere.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formcontent/form_list.h"
#include "util/char_class.h"

inline bool Counts(const std::string& text) { return !text.empty(); }

// "Y" in either case.
inline bool IsTicked(const std::string& text) {
  return text.size() == 1 && (text[0] == 'Y' || text[0] == 'y');
}

// The decimal number the text begins with; 0 when it does not begin with one.
inline std::int32_t LeadingNumber(std::string_view text) {
  std::int32_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || number > 100000000) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The number the text reads as, as C's atoi reads it: blanks, a sign, figures; 0 when
// there are none, and clamped to 32 bits.
inline std::int32_t DecimalValue(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// The self-employment pages, "Trade" in either case.
inline bool IsTradeForm(const std::string& code) {
  return Gantry::internal::CompareNoCase(code.c_str(), "Trade") == 0;
}

// Selects the form that was current when it was made, again, when it goes.
class KeepCurrentForm {
 public:
  explicit KeepCurrentForm(CFormList& forms)
      : forms_(forms), code_(forms.GetCurrentFormCode()) {}
  KeepCurrentForm(const KeepCurrentForm&) = delete;
  KeepCurrentForm& operator=(const KeepCurrentForm&) = delete;
  ~KeepCurrentForm() { forms_.SelectForm(code_); }

 private:
  CFormList& forms_;
  std::string code_;
};
