#pragma once
// The characters that XML 1.0 allows nowhere in a document, not even as a reference:
// the control characters below 32 but tab, line feed and carriage return. Each is one
// byte in a single-byte (Windows-1252) text and in UTF-8 alike, so a text of either is
// searched byte by byte.

#include <string_view>

// The offset of the first forbidden character in `text`, or npos.
inline std::size_t FindForbiddenXmlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') return at;
  }
  return std::string_view::npos;
}
