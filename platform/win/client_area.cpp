/*
 * Answers questions about a window's client area and passes repaint and scroll requests on to its
 * Qt widget. Each window function first looks up the WindowRecord of the handle and fails when
 * there is none. A record may lack a widget; positions then come from the stored rectangle, and
 * painting requests succeed without doing anything.
 */
#include "platform/win/client_area.h"

#include "platform/win/window_table.h"

#include <QGuiApplication>
#include <QScreen>

BOOL GetClientRect(HWND window, RECT* rect) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  const QRect client = ClientRectOf(*record);
  *rect = {0, 0, client.width(), client.height()};
  return TRUE;
}

namespace {

// A window without a widget has its client area where its rectangle says.
QPoint ClientOrigin(const WindowRecord& record) {
  if (record.widget) return record.widget->mapToGlobal(QPoint(0, 0));
  return QPoint(record.rect.left, record.rect.top);
}

}  // namespace

// Adds the origin that ScreenToClient subtracts. With the origin at (100, 50), client point (5, 5)
// becomes (105, 55). The point is changed in place, and left alone on failure.
BOOL ClientToScreen(HWND window, POINT* point) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || point == nullptr) return FALSE;
  const QPoint origin = ClientOrigin(*record);
  point->x += origin.x();
  point->y += origin.y();
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || point == nullptr) return FALSE;
  const QPoint origin = ClientOrigin(*record);
  point->x -= origin.x();
  point->y -= origin.y();
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return FALSE;
  if (!record->widget) return TRUE;
  if (rect == nullptr) {
    record->widget->update(ClientRectOf(*record));
  } else {
    // A RECT excludes its right and bottom edges, but a QRect built from two corners includes
    // both. Left 0 and right 10 must become columns 0 to 9, or one column and one row too many
    // would be painted.
    record->widget->update(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
  }
  return TRUE;
}

// The scroll and clip rectangles, the update outputs and the flags are not used: the whole client
// area moves, and nothing is written to `update`.
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip,
                   void* updateRegion, RECT* update, UINT flags) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return 0;
  // Qt always paints what the move uncovers; passing the area keeps child windows put.
  if (record->widget) record->widget->scroll(dx, dy, ClientRectOf(*record));
  return 1;
}

POINT ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the usual 96 stands in, so callers get a usable divisor.
  if (screen == nullptr) return {96, 96};
  return {static_cast<LONG>(screen->logicalDotsPerInchX()),
          static_cast<LONG>(screen->logicalDotsPerInchY())};
}
