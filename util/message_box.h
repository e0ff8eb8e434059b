#pragma once
// A message box whose text is formatted like printf.

#include "platform/win/types.h"

// Formats the text (cut at 999 characters) and shows it with the owner, caption
// and box type; returns the box's answer.
int DisplayMessage(HWND owner, const char* caption, UINT type, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
