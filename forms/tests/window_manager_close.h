#pragma once
// A window closed as a window manager's close button closes it: with the
// WM_DELETE_WINDOW message, so that the program decides what closing means.

#include <string>

// Returns false when the display cannot be opened or the window id is not a number.
bool CloseAsAWindowManagerWould(const std::string& displayName, const std::string& window);
