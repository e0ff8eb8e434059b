#pragma once
// The one pair of conversions between the system's single-byte texts (Windows-1252)
// and UTF-16 (BSTR, Qt) or UTF-8 (XML, the Gateway). All 256 byte values map one to
// one: the five bytes Windows-1252 leaves undefined map to the C1 controls of the same
// value, so any byte string (a file path in UTF-8 bytes, say) survives a round trip.

#include <optional>
#include <string>
#include <string_view>

std::u16string Utf16FromAnsi(std::string_view ansi);
// Characters outside Windows-1252 become "?".
std::string AnsiFromUtf16(std::u16string_view utf16);

std::string Utf8FromAnsi(std::string_view ansi);
// Characters outside Windows-1252, and malformed UTF-8 bytes, become "?".
std::string AnsiFromUtf8(std::string_view utf8);

// Offset of the first byte that does not begin a well-formed UTF-8 character (overlong
// forms, surrogates and code points above U+10FFFF included), or npos.
std::size_t FindMalformedUtf8(std::string_view utf8);

// A character of a UTF-8 text that Windows-1252 has no byte for.
struct NonAnsiCharacter {
  std::size_t offset;  // of its first byte
  char32_t codePoint;
};

// The first such character of a well-formed UTF-8 text (FindMalformedUtf8 finds none),
// if it has one.
std::optional<NonAnsiCharacter> FindNonAnsiCharacter(std::string_view utf8);
