/*
 * Escapes a string byte by byte, by fixed ASCII ranges, so the process's locale has no say.
 */
#include "platform/net/percent_encoding.h"

namespace net {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncoded(std::string_view bytes) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const unsigned char c : bytes) {
    if (IsUnreserved(c)) {
      encoded += static_cast<char>(c);
    } else {
      // '/' is 0x2F: the indexes are 2 and 15, giving "%2F".
      encoded += {'%', kHexDigits[c >> 4], kHexDigits[c & 15]};
    }
  }
  return encoded;
}

}  // namespace net
