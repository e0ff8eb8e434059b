// Showing, parenting, moving, sizing and stacking windows. A window with a widget keeps
// these in the widget; a window without one keeps them in its record.

#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "platform/win/window_table.h"

#include <algorithm>

namespace {

bool IsShown(const WindowRecord& record) {
  // isHidden() asks about the widget itself, so a child that was shown inside a hidden parent
  // still counts as shown.
  return record.widget ? !record.widget->isHidden() : record.visible;
}

void ShowWidget(QWidget& widget, int command) {
  if (command == SW_HIDE) {
    widget.hide();
    return;
  }
  // Minimising and restoring concern windows; a child widget is only shown.
  if (!widget.isWindow()) {
    widget.show();
    return;
  }
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      widget.showMinimized();
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      widget.showNormal();
      break;
    // Any other command, such as SW_SHOW, shows the window in the state it already has, minimised
    // or maximised included.
    default:
      widget.show();
      break;
  }
}

RECT RectOf(const WindowRecord& record) {
  if (!record.widget) return record.rect;
  QRect geometry = record.widget->geometry();
  // Right and bottom are one past the last pixel, so that right - left is the width: left 10 and
  // width 100 give 110. SetRect relies on this when it turns the rectangle back into a size.
  return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
          geometry.top() + geometry.height()};
}

void SetRect(WindowRecord& record, const RECT& rect) {
  if (record.widget) {
    record.widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  } else {
    record.rect = rect;
  }
}

void SetStaysOnTop(QWidget& widget, bool onTop) {
  // Leaving early when nothing changes spares a visible window being hidden and shown again.
  if (widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  // Changing a window's flags hides it.
  const bool shown = !widget.isHidden();
  widget.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) widget.show();
}

// Windows without a widget keep no z-order: nothing on screen depends on it.
bool PlaceInZOrder(WindowRecord& record, HWND insertAfter) {
  QWidget* widget = record.widget;
  if (insertAfter == HWND_TOP) {
    if (widget) widget->raise();
  } else if (insertAfter == HWND_BOTTOM) {
    if (widget) widget->lower();
  } else if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    const bool onTop = insertAfter == HWND_TOPMOST;
    // Staying on top is a flag of windows, so a child widget is merely raised among its siblings.
    if (widget && widget->isWindow()) SetStaysOnTop(*widget, onTop);
    if (widget && onTop) widget->raise();
  } else {
    const WindowRecord* above = FindWindowRecord(insertAfter);
    // An invalid handle is the one case that fails, and SetWindowPos then stops before it moves or
    // shows anything.
    if (above == nullptr) return false;
    QWidget* aboveWidget = above->widget;
    // A valid neighbour without a widget, or the window itself, leaves nothing to restack and
    // counts as success.
    if (widget == nullptr || aboveWidget == nullptr || aboveWidget == widget) return true;
    // stackUnder works between siblings inside one parent; windows and widgets of different
    // parents take the other branch.
    if (widget->parentWidget() == aboveWidget->parentWidget() && !widget->isWindow()) {
      widget->stackUnder(aboveWidget);
    } else {
      // Raising this window and then the other leaves this one directly behind it.
      widget->raise();
      aboveWidget->raise();
    }
  }
  return true;
}

bool IsSelfOrAncestor(HWND candidate, HWND window) {
  // Climbs from `window` through its parents, starting with the window itself, and ends at a
  // top-level window or at a handle that has no record.
  for (HWND at = window; at != nullptr;) {
    if (at == candidate) return true;
    const WindowRecord* record = FindWindowRecord(at);
    at = record ? record->parent : nullptr;
  }
  return false;
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return FALSE;
  // Read before the change, since the result tells how the window was, not how it is now.
  const bool wasShown = IsShown(*record);
  if (record->widget) {
    ShowWidget(*record->widget, command);
  } else {
    record->visible = command != SW_HIDE;
  }
  return wasShown ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return FALSE;
  // repaint() draws before it returns, where update() would wait for the event loop. Without a
  // widget there is nothing to draw and the call still succeeds.
  if (record->widget) record->widget->repaint();
  return TRUE;
}

HWND SetParent(HWND child, HWND newParent) {
  WindowRecord* record = FindWindowRecord(child);
  if (record == nullptr) return nullptr;
  QWidget* parentWidget = nullptr;
  if (newParent != nullptr) {
    const WindowRecord* parentRecord = FindWindowRecord(newParent);
    // Refuses a parent that would close a loop: if B is a child of A, SetParent(A, B) climbs from
    // B to A, finds the child and gives null. IsSelfOrAncestor depends on there being no loops, or
    // it would not end.
    if (parentRecord == nullptr || IsSelfOrAncestor(child, newParent)) return nullptr;
    parentWidget = parentRecord->widget;
  }
  HWND previous = record->parent;
  record->parent = newParent;
  // The widget parent is null when the new parent is null or has no widget. The style in the
  // record decides whether the widget is embedded or stays a window.
  if (record->widget) ReparentWidget(*record->widget, parentWidget, record->style);
  // Null is also the result for a window that was top-level before, so it does not by itself mean
  // failure.
  return previous;
}

HWND GetParent(HWND window) {
  const WindowRecord* record = FindWindowRecord(window);
  return record ? record->parent : nullptr;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return FALSE;
  // Stacking comes first because it can fail; position, size and visibility are then still
  // untouched.
  if (!(flags & SWP_NOZORDER) && !PlaceInZOrder(*record, insertAfter)) return FALSE;
  RECT rect = RectOf(*record);
  if (!(flags & SWP_NOMOVE)) {
    // Moves the rectangle and keeps its size: (10, 20, 110, 70) moved to (0, 5) becomes (0, 5,
    // 100, 55).
    rect = {x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
  }
  if (!(flags & SWP_NOSIZE)) {
    // Measured from the left edge after any move, so this step must follow the one above. A
    // negative width or height counts as 0.
    rect.right = rect.left + std::max(width, 0);
    rect.bottom = rect.top + std::max(height, 0);
  }
  // With both flags set, the geometry is not written back at all.
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) SetRect(*record, rect);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
  // Comes last, so hiding wins when both the show and the hide flag are given.
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = RectOf(*record);
  // A child widget's geometry is relative to its parent, so its corner is mapped to the screen and
  // the size is kept: a 50 by 20 child whose corner maps to (300, 200) gives (300, 200, 350, 220).
  if (record->widget && !record->widget->isWindow()) {
    QPoint origin = record->widget->mapToGlobal(QPoint(0, 0));
    *rect = {origin.x(), origin.y(), origin.x() + (rect->right - rect->left),
             origin.y() + (rect->bottom - rect->top)};
  }
  return TRUE;
}
