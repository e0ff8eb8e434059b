/*
 * Compares two texts byte by byte in upper case, stopping at the first difference, a shared end or
 * the count.
 */
#include "util/char_class.h"

namespace Gantry::internal {

int CompareNoCase(const char* left, const char* right, std::size_t count) {
  if (left == nullptr) left = "";
  if (right == nullptr) right = "";
  for (std::size_t i = 0; i < count; ++i) {
    // Unsigned, so that bytes above 127 sort after ASCII where char is signed.
    const auto l = static_cast<unsigned char>(UpperCase(left[i]));
    const auto r = static_cast<unsigned char>(UpperCase(right[i]));
    if (l != r) return l < r ? -1 : 1;
    if (l == 0) return 0;
  }
  return 0;
}

int CompareNoCase(const char* left, const char* right) {
  return CompareNoCase(left, right, static_cast<std::size_t>(-1));
}

}  // namespace Gantry::internal
