#pragma once
// The mouse and the keyboard as windows see them: capture, the cursor's place, the
// keyboard focus, key states, and the virtual-key codes of Qt's keys.

#include "platform/win/window.h"

#include <Qt>

// The window that takes the mouse; the one that had it gets WM_CAPTURECHANGED with
// the new one in lParam. Gives the previous one.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// In screen coordinates.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// The keyboard focus. Gives the window that had it; null when none of ours had it.
HWND SetFocus(HWND window);
HWND GetFocus();

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_MINUS = 0xBD;

// The high bit is set while the key is down (VK_SHIFT, VK_CONTROL, VK_MENU).
SHORT GetKeyState(int virtualKey);

// The virtual key of a Qt key; 0 for one without.
int VirtualKeyFromQt(int qtKey);
// The MK_ flags of mouse messages for Qt's buttons and modifiers.
WORD MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
