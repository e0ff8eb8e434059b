#pragma once
// Window timers: WM_TIMER with the timer's id in wParam, sent to the window from the Qt
// event loop every `elapse` milliseconds until the timer is killed or the window goes.

#include "platform/win/window.h"

using UINT_PTR = std::uintptr_t;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Setting a timer the window already has restarts it with the new period. Gives the
// id, 0 for an invalid window or without a Qt application. No timer procedure is taken.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
