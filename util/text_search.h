#pragma once
// Finding, replacing and doubling characters in texts; letter case is ignored.

#include <memory>

// The first position of `text` where `sought` matches, or null; an empty text
// gives null.
const char* stristr(const char* text, const char* sought);

// The text with every occurrence of `sought` (not empty) replaced, or null when
// there is none.
std::unique_ptr<char[]> strReplaceString(const char* text, const char* sought,
                                         const char* replacement);

// When the text holds `c`: `doubled` receives the text with every `c` written
// twice; otherwise `doubled` becomes null. Returns 1, or 0 when memory runs out.
int strDupChr(const char* text, std::unique_ptr<char[]>& doubled, char c);
