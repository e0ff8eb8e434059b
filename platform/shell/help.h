#pragma once
// Help files open with the desktop's own handler for them.

#include "platform/win/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_FINDER = 0x000B;

// Opens `helpFile`; the command and its data choose no topic here, the file opens at its
// start. A missing file, or a desktop that has no handler for it, is said in a message
// box and gives FALSE. HELP_QUIT does nothing.
BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, std::uintptr_t data);
