/*
 * Turns the front of a script text into a signed integer.
 */
#include "script/text_to_int.h"

#include "util/char_class.h"

namespace Tolk {

std::int64_t TextToInt64(const char* text) {
  if (!text) return 0;
  while (Gantry::internal::IsWhiteSpace(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // Unsigned, because signed overflow is undefined; "-9223372036854775808" still gives the
  // smallest value.
  std::uint64_t magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) magnitude = magnitude * 10 + (*text - '0');
  return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

}  // namespace Tolk
