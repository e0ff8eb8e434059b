#pragma once
// The user's WIN.INI settings: each section is the registry key
// HKEY_CURRENT_USER\WIN.INI\<section>, each entry a text value of that key.

#include "platform/win/types.h"

// The entry's text, else the default (an empty text for a null default). Copies at
// most size - 1 characters and a NUL and gives the characters copied. A null section
// or entry, or a value that is not text, reads as missing.
DWORD GetProfileStringA(LPCSTR section, LPCSTR entry, LPCSTR defaultValue, LPSTR returned,
                        DWORD size);
// The entry read as a decimal number: leading blanks and one sign are skipped and
// reading stops at the first other character, so "12ab" is 12 and "ab" is 0. A missing
// entry gives the default.
UINT GetProfileIntA(LPCSTR section, LPCSTR entry, int defaultValue);
