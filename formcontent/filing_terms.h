#pragma once
// Words the filing views share: a text that counts, a tick box that is ticked, and a
// form selection put back once a rule has read what it needs elsewhere.

#include <string>

#include "formcontent/form_list.h"
#include "util/char_class.h"

inline bool Counts(const std::string& text) { return !text.empty(); }

// "Y" in either case.
inline bool IsTicked(const std::string& text) {
  return text.size() == 1 && (text[0] == 'Y' || text[0] == 'y');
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
