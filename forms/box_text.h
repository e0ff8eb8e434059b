#pragma once
// CFormFiller::CBoxText, the text of one box as the host gives or takes it: one owned
// copy, null when empty.

#include <memory>

class CBoxText {
 public:
  CBoxText() = default;
  CBoxText(const CBoxText& other) { *this = other; }
  CBoxText& operator=(const CBoxText& other);
  CBoxText& operator=(const char* text);

  // "" when empty.
  operator const char*() const { return text_ ? text_.get() : ""; }

 private:
  std::unique_ptr<char[]> text_;
};
