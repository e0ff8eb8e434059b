#pragma once
// Questions about the running system, and restarting it. Each gives this system's
// true answer; where Linux has nothing to match, the answer is the one for "none".

#include "platform/win/types.h"

#include <string>

// This system belongs to neither Windows family: each is FALSE.
BOOL IsWindows95();
BOOL IsWindows98();
BOOL IsWindowsME();
BOOL IsWindowsNT();
BOOL IsWindows2000();
BOOL IsWindowsXP();

// 2 to the power of the primary screen's bits per pixel; 0 without a screen (no GUI
// application, or none attached) or when the count does not fit.
LONGLONG GetDisplayColourDepth();

// The name of the user this process runs as; FALSE, with `name` untouched, when the
// user has no entry in the user database.
BOOL GetSystemUserName(std::string& name);

// Asks the system to restart. Non-zero when the request was taken; the system's own
// authorisation decides, and no bus or a refusal means no restart.
BOOL RestartWindows();
