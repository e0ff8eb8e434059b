#pragma once
// Character classes and letter case of the library's texts. Only the ASCII letters
// and white space are classified, whatever locale the host program has set, so
// comparisons give the same answer on every machine.

#include <cstddef>

namespace Gantry::internal {

inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsLowerCaseLetter(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsUpperCaseLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline char UpperCase(char c) { return IsLowerCaseLetter(c) ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerCase(char c) { return IsUpperCaseLetter(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares like strcmp with letters upper-cased; a null text counts as empty.
int CompareNoCase(const char* left, const char* right);
// The same over at most `count` characters.
int CompareNoCase(const char* left, const char* right, std::size_t count);

}  // namespace Gantry::internal
