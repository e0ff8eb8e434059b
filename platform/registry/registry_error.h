#pragma once
// The one failure type inside the registry: it carries the Win32 error code that the
// C-style functions hand back to their caller.

#include "platform/win/types.h"

#include <exception>

namespace registry {

class RegistryError : public std::exception {
 public:
  explicit RegistryError(LONG code) : code_(code) {}
  LONG Code() const { return code_; }
  const char* what() const noexcept override { return "registry error"; }

 private:
  LONG code_;
};

}  // namespace registry
