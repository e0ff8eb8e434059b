#pragma once
// A window's client area: its size without its own scroll bars, its place on the
// screen, and asking for it to be painted again.

#include "platform/win/window.h"

// From (0, 0); FALSE for an invalid window.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

// A null rectangle is the whole client area. Painting happens when the event loop
// next runs, or at once by UpdateWindow. Erasing is the painter's business here.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

constexpr UINT SW_INVALIDATE = 0x0002;
// Moves the client area's picture by (dx, dy) and, with SW_INVALIDATE, asks for the
// uncovered part to be painted. Child windows stay where they are.
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip,
                   void* updateRegion, RECT* update, UINT flags);

// The screen's pixels per inch across (x) and down (y), read afresh on each call.
POINT ScreenPixelsPerInch();
