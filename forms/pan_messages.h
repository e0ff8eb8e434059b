#pragma once
// The messages the panning window sends the form window.

#include "platform/win/types.h"

// wParam dx, lParam dy, both signed: the cursor's distance from where the pan began.
constexpr UINT kPanStepMessage = 0x85F3;
constexpr UINT kPanEndMessage = 0x85F4;
