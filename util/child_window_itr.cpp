/*
 * Keeps just the current window and asks for its sibling at each step.
 */
#include "util/child_window_itr.h"

#include "platform/win/window.h"

CChildWindowItr::CChildWindowItr(HWND parent) : current_(GetWindow(parent, GW_CHILD)) {}

HWND CChildWindowItr::Next(LONG) {
  current_ = GetWindow(current_, GW_HWNDNEXT);
  return current_;
}
