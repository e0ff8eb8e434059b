#pragma once
// Help files are HTML pages that open with the desktop's own handler for them. A page
// marks the topic of help context n with the element id "context-n".

#include "platform/win/types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_FINDER = 0x000B;

// Opens `helpFile`: HELP_CONTEXT at the topic of the context given as data, any other
// command at its start. A missing file, or a desktop that has no handler for it, is said
// in a message box and gives FALSE. HELP_QUIT does nothing.
BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, std::uintptr_t data);

// Opens the page `topic` of the HTML help beside `helpFile`: "Dialogs\\12.htm" is the
// page Dialogs/12.htm in the help file's folder. A missing page, or no handler for it,
// is said in a message box and gives FALSE.
BOOL ShowHtmlHelpTopic(HWND window, LPCSTR helpFile, LPCSTR topic);
