#pragma once
// Exception, the library's own failure: it carries one message and can show it.

#include "platform/win/types.h"

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(const char* message) : message_(message ? message : "") {}
  explicit Exception(std::string message) : message_(std::move(message)) {}
  // The message is the program's string `resourceId`; empty when it has none.
  explicit Exception(UINT resourceId);

  const std::string& GetError() const { return message_; }
  // Shows the message in a message box with the stop icon and an OK button.
  void ReportError() const;
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
