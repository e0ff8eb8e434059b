/*
 * Window handles are turned into their QWidget with WidgetFromHandle, and Qt geometry calls are
 * then combined with Win32-style ones. A handle without a widget ends the call early with nothing
 * changed, except for the second window of CentreWindow, where the desktop stands in. The helpers
 * at the top serve CentreWindow, which computes in screen coordinates and converts only for the
 * final move.
 */
#include "util/window_functions.h"

#include "platform/win/dialog_items.h"
#include "platform/win/messages.h"
#include "platform/win/widget_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A window's whole rectangle on the screen, its frame included.
QRect ScreenRectOf(const QWidget& widget) {
  // For a child, frameGeometry would be relative to its parent, so its origin is mapped to the
  // screen instead.
  if (widget.isWindow()) return widget.frameGeometry();
  return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

QRect DesktopRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

// Moves `rect` back onto the desktop side by side, left and top first.
QRect KeptInside(QRect rect, const QRect& desktop) {
  if (rect.left() < desktop.left()) rect.moveLeft(desktop.left());
  if (rect.top() < desktop.top()) rect.moveTop(desktop.top());
  // The right and bottom checks have the last word: on a desktop spanning 0 to 999, a rectangle
  // 1200 wide is moved to left 0 and then to left -200.
  if (rect.right() > desktop.right()) rect.moveRight(desktop.right());
  if (rect.bottom() > desktop.bottom()) rect.moveBottom(desktop.bottom());
  return rect;
}

}  // namespace

BOOL ScreenToClientRect(HWND window, RECT* rect) {
  const QWidget* widget = WidgetFromHandle(window);
  if (widget == nullptr || rect == nullptr) return FALSE;
  // The corners are mapped as plain points because the right() and bottom() of a QRect lie one
  // less than left plus width and top plus height.
  const QPoint topLeft = widget->mapFromGlobal(QPoint(rect->left, rect->top));
  const QPoint bottomRight = widget->mapFromGlobal(QPoint(rect->right, rect->bottom));
  *rect = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
  return TRUE;
}

void CentreWindow(HWND window, HWND other) {
  QWidget* widget = WidgetFromHandle(window);
  if (widget == nullptr) return;
  const QWidget* over = WidgetFromHandle(other);
  const QRect desktop = DesktopRect();
  const QRect around = over ? ScreenRectOf(*over) : desktop;
  QRect rect(QPoint(0, 0), ScreenRectOf(*widget).size());
  // A window 300 wide over one at left 100 and 500 wide lands at 100 + (500 - 300) / 2 = 200. A
  // window wider than the one below it gets a negative offset.
  rect.moveTo(around.left() + (around.width() - rect.width()) / 2,
              around.top() + (around.height() - rect.height()) / 2);
  rect = KeptInside(rect, desktop);
  // A child is placed in its parent's coordinates.
  const QPoint place =
      widget->isWindow() ? rect.topLeft() : widget->parentWidget()->mapFromGlobal(rect.topLeft());
  widget->move(place);
}

void ShowDlgGroup(HWND dialog, int groupBoxId, BOOL show) {
  HWND groupBox = GetDlgItem(dialog, groupBoxId);
  const QWidget* frame = WidgetFromHandle(groupBox);
  if (frame == nullptr) return;
  // Positions from geometry() are relative to the parent, so the frame and the dialog's other
  // children compare directly.
  const QRect area = frame->geometry();
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const QWidget* item = WidgetFromHandle(child);
    // The group box is left out because its own rectangle would pass the test; it is switched
    // after the loop.
    if (child != groupBox && item != nullptr && area.contains(item->geometry())) {
      ShowWindow(child, show ? SW_SHOW : SW_HIDE);
    }
  }
  ShowWindow(groupBox, show ? SW_SHOW : SW_HIDE);
}

void ReplaceWindow(HWND oldWindow, HWND newWindow) {
  QWidget* former = WidgetFromHandle(oldWindow);
  QWidget* replacement = WidgetFromHandle(newWindow);
  if (former == nullptr || replacement == nullptr) return;
  // The parent must match first: the geometry copied below is relative to it, and stackUnder works
  // only between siblings.
  if (GetParent(newWindow) != GetParent(oldWindow)) SetParent(newWindow, GetParent(oldWindow));
  replacement->setGeometry(former->geometry());
  replacement->stackUnder(former);
  // isHidden tells the widget's own state, whereas isVisible would also be false when just a
  // parent is not shown.
  replacement->setVisible(!former->isHidden());
  if (former->hasFocus()) replacement->setFocus(Qt::OtherFocusReason);
  SetWindowLongA(newWindow, GWL_ID, GetDlgCtrlID(oldWindow));
  // This comes last because the steps above still read the old window.
  DestroyWindow(oldWindow);
}
