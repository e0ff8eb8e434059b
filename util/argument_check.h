#pragma once
// A missing text is a caller's error; it is reported, not dereferenced.

#include <stdexcept>
#include <string>

namespace Gantry::internal {

inline void RequireText(const void* text, const char* function) {
  if (text == nullptr) throw std::invalid_argument(std::string(function) + ": null text");
}

}  // namespace Gantry::internal
