#pragma once
// The panning window: a small round window over the point where the middle button went
// down, showing which ways the form can move. While it lives it holds the mouse and,
// every 25 ms, tells its parent how far the cursor is from that point (the pan-step
// message, pan_messages.h); any key or button, or losing the mouse, ends the pan (the
// pan-end message).

#include "platform/win/window.h"

// Modes: which ways the form can move.
constexpr int kPanVertical = 1;
constexpr int kPanHorizontal = 2;
constexpr int kPanBoth = 3;

// A pan window over `anchor` (screen coordinates), child of `parent`; null when it
// cannot be made. The keyboard focus goes back to the parent.
HWND CreatePanWindow(HWND parent, int mode, POINT anchor);
