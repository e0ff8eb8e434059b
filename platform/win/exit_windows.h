#pragma once
// Ending the session. The system's login manager (logind) does the work, asked on the
// system message bus; its own authorisation decides whether this user may, so there
// is no privilege for the caller to enable first.

#include "platform/win/types.h"

constexpr UINT EWX_REBOOT = 0x00000002;

// Only EWX_REBOOT is known; any other request is refused. Non-zero when the login
// manager took the request; FALSE when there is no system bus, no login manager, or it
// refused. It never asks the user for a password.
BOOL ExitWindowsEx(UINT flags, DWORD reason);
