/*
 * Carries out Windows-style mouse and keyboard calls on Qt widgets, translating between window
 * handles and widgets on the way. The capture is the only state kept here: SetCapture and
 * ReleaseCapture change it, tell the window that lost it, and keep Qt's mouse grab in step. Focus,
 * cursor and modifier keys are asked of Qt at each call.
 */
#include "platform/win/input.h"

#include "platform/win/messages.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_table.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace {

// Read it through GetCapture, which gives null once the handle is no longer a window; the stale
// value itself stays here until the next change.
HWND gCapture = nullptr;

struct KeyPair {
  int qt;
  int virtualKey;
};

// Several Qt keys may share one virtual key, so the table can't be turned round: Key_Return and
// Key_Enter both give VK_RETURN, Key_Plus and Key_Equal both VK_OEM_PLUS.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Minus, VK_OEM_MINUS},
};

}  // namespace

HWND SetCapture(HWND window) {
  HWND previous = GetCapture();
  // Stored before the message below is sent, so a handler that calls GetCapture sees the new
  // holder. A handle that is no window just ends the capture.
  gCapture = IsWindow(window) ? window : nullptr;
  if (previous != nullptr && previous != gCapture) {
    if (QWidget* widget = WidgetFromHandle(previous)) widget->releaseMouse();
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(gCapture));
  }
  // Uses gCapture rather than the argument, because the WM_CAPTURECHANGED handler may have moved
  // or released the capture meanwhile.
  if (QWidget* widget = WidgetFromHandle(gCapture)) widget->grabMouse();
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = GetCapture();
  // Cleared before the message goes out: a handler that calls ReleaseCapture again finds no holder
  // and sends nothing, so the two can't recurse.
  gCapture = nullptr;
  if (previous != nullptr) {
    if (QWidget* widget = WidgetFromHandle(previous)) widget->releaseMouse();
    SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND GetCapture() { return IsWindow(gCapture) ? gCapture : nullptr; }

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  const QPoint at = QCursor::pos();
  *point = {at.x(), at.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}

HWND SetFocus(HWND window) {
  // Read before setFocus, which may move the focus at once.
  HWND previous = GetFocus();
  if (QWidget* widget = WidgetFromHandle(window)) widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

HWND GetFocus() {
  QWidget* focus = QApplication::focusWidget();
  // The window whose widget holds the focus or is the nearest widget above it.
  for (QWidget* at = focus; at != nullptr; at = at->parentWidget()) {
    if (HWND window = WindowFromWidget(at)) return window;
  }
  return nullptr;
}

// Knows only the three modifiers, as Qt last reported them; other keys read as up. The result for
// a key held down is negative as a SHORT, so callers may test the sign or the high bit.
SHORT GetKeyState(int virtualKey) {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT: down = modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = modifiers & Qt::ControlModifier; break;
    case VK_MENU: down = modifiers & Qt::AltModifier; break;
    default: break;
  }
  return down ? static_cast<SHORT>(0x8000) : 0;
}

int VirtualKeyFromQt(int qtKey) {
  // Letters and digits carry their own character codes in both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return qtKey;
  }
  for (const KeyPair& pair : kKeys) {
    if (pair.qt == qtKey) return pair.virtualKey;
  }
  return 0;
}

// Each flag is a bit of its own: the left button with Shift gives 0x0001 | 0x0004 = 0x0005.
WORD MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WORD keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}
