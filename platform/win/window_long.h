#pragma once
// A window's style and the pointer-sized value its owner may keep with it.

#include "platform/win/window.h"

using LONG_PTR = std::intptr_t;

constexpr int GWL_STYLE = -16;
constexpr int GWLP_USERDATA = -21;

// 0 for an invalid window or another index.
LONG_PTR GetWindowLongPtrA(HWND window, int index);
// Gives the previous value.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
