/*
 * Formats printf arguments in two passes, one to measure the result and one to write it into a
 * string of just that length.
 */
#include "util/format_text.h"

#include <cstdio>
#include <new>
#include <stdexcept>

namespace Gantry::internal {

bool FormatText(const char* format, std::va_list arguments, std::string& text) noexcept {
  text.clear();
  if (format == nullptr) return false;
  // A pass uses up the list it is given, so measuring works on a copy.
  std::va_list measure;
  va_copy(measure, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size < 0) return false;
  try {
    text.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The extra byte is the string's own terminator: "%d" with 42 has size 2 and writes 3 bytes.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return true;
}

std::string FormatString(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  const bool formatted = FormatText(format, arguments, text);
  va_end(arguments);
  if (!formatted) throw std::invalid_argument("text cannot be formatted");
  return text;
}

}  // namespace Gantry::internal
