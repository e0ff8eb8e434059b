#pragma once
// Window regions: the shape a window is clipped to.

#include "platform/win/window.h"

struct HRGN__;
using HRGN = HRGN__*;

// The ellipse inside the rectangle.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// The window takes the region and frees it when it is replaced or the window goes;
// a null region lifts the clip. Non-zero on success (the region is then no longer
// the caller's); on failure the caller keeps it.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
