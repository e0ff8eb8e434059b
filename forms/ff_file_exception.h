#pragma once
// CFFFileException, the form engine's failure of a form or forms-data file: a code (2
// for an XML error, 0 for any other) and a message. Callers of the XML operations catch
// it and show GetErrorText.

#include "platform/com/hresult.h"
#include "util/str.h"

#include <exception>
#include <string>
#include <string_view>

class CFFFileException : public std::exception {
 public:
  enum Code : int { formError = 0, xmlError = 2 };

  CFFFileException(int code, const char* message);
  virtual ~CFFFileException();

  // "XML Error:- " and the message for an XML error, else the message, cut to
  // size - 1 characters and a terminating NUL; the help context is 0. Returns 1.
  virtual int GetErrorText(char* buffer, int size, unsigned* helpContext) const;

  int GetCode() const { return code_; }
  const Gantry::CStr& GetMessage() const { return message_; }
  // The whole text GetErrorText cuts.
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int code_;
  Gantry::CStr message_;
  std::string text_;
};

[[noreturn]] void ThrowFFFileException(int code, const char* message);

// What a failed COM call left: its result, and the error's description and source when
// it gave them.
struct ComErrorDetails {
  HRESULT result;
  std::string description;
  std::string source;
};

// `prefix` and ":\n" (nothing for an empty prefix); the description and the result as
// "(%08lx)", or the system's words for the result when there is no description; then
// "\n Source: " and the source when there is one.
std::string ComErrorText(std::string_view prefix, const ComErrorDetails& error);
