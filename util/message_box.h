#pragma once
// Message boxes whose text is formatted like printf.

#include "platform/win/types.h"

// Formats the text (cut at 999 characters) and shows it with the owner, caption
// and box type; returns the box's answer.
int DisplayMessage(HWND owner, const char* caption, UINT type, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// The id of a string of the program's string table. It has a type of its own so
// that the two forms of AfxMessageBoxf cannot be taken for each other: with plain
// numbers, a call of the second form with a number argument would pick the first.
struct StringId {
  explicit constexpr StringId(UINT id) : value(id) {}
  UINT value;
};

// Formats the arguments with the string `format` as a printf format, whole however
// long, and shows the result in the application's message box of the given type;
// returns the box's answer. A string the program lacks is the caller's error
// (std::invalid_argument), not an empty box.
int AfxMessageBoxf(UINT type, StringId format, ...);
// The same with an OK button.
void AfxMessageBoxf(StringId format, ...);
