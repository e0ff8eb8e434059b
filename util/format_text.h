#pragma once
// printf formatting into a text of whatever length the result needs.

#include <cstdarg>
#include <string>

namespace Gantry::internal {

// False, with `text` empty, for a null format or one the C library cannot format.
// It never throws, so a variadic caller always reaches its va_end.
bool FormatText(const char* format, std::va_list arguments, std::string& text) noexcept;

// Throws std::invalid_argument where FormatText gives false.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Gantry::internal
