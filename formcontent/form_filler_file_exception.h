#pragma once
// CFormFillerFileException, the component's file exception: a cause and a text. Its
// message, what(), is "XML Error:- " and the text for an XML error, else the text.

#include <stdexcept>
#include <string>

class CFormFillerFileException : public std::runtime_error {
 public:
  enum Cause { generic = 0, xmlError = 2 };

  CFormFillerFileException(Cause cause, const std::string& text);

  Cause GetCause() const { return cause_; }
  const std::string& GetText() const { return text_; }

 private:
  Cause cause_;
  std::string text_;
};

// An XML error whose text is `step`, ":\n" and the reason the platform gave.
CFormFillerFileException XmlStepFailure(const std::string& step, const std::string& reason);
