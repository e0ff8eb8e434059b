#pragma once
// Placing windows: centring, converting rectangles, showing a group of dialog items and
// putting one window in another's place.

#include "platform/win/types.h"

// Converts both corners from screen to the window's client coordinates; non-zero when
// both could be (the window has a widget).
BOOL ScreenToClientRect(HWND window, RECT* rect);

// Centres the window over `other` (the desktop when null), then moves it back inside the
// desktop where it would stand out on any side.
void CentreWindow(HWND window, HWND other);

// Shows or hides every item lying wholly inside the group box, then the group box.
void ShowDlgGroup(HWND dialog, int groupBoxId, BOOL show);

// The new window takes the old one's place in its parent, its place among its siblings,
// its visibility, the focus when the old one had it, and its control id; the old window
// is destroyed.
void ReplaceWindow(HWND oldWindow, HWND newWindow);
