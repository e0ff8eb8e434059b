#pragma once
// The one pair of conversions between the system's single-byte texts (Windows-1252)
// and UTF-16 (BSTR, Qt) or UTF-8 (XML, the Gateway). All 256 byte values map one to
// one: the five bytes Windows-1252 leaves undefined map to the C1 controls of the same
// value, so any byte string (a file path in UTF-8 bytes, say) survives a round trip.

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
