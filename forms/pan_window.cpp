/*
 * Runs a pan from a small elliptical child window whose procedure is driven by a timer.
 * CreatePanWindow builds a PanRecord and hands it over through the creation parameters; WM_CREATE
 * stores it in the window's user data, captures the mouse and starts the timer. Each tick turns
 * the cursor's place into an offset, picks a cursor shape and sends the offset to the parent. A
 * key, a button or a lost capture only sends the end message: the window stays until something
 * destroys it, and WM_DESTROY then frees the record.
 */
#include "forms/pan_window.h"

#include "forms/message_widget.h"
#include "forms/pan_messages.h"
#include "forms/pan_resources.h"
#include "forms/quiltro_strings.h"
#include "platform/win/bitmap_table.h"
#include "platform/win/client_area.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/timer.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_long.h"
#include "platform/win/window_region.h"
#include "util/bitmap_file.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <climits>
#include <memory>

namespace {

constexpr char kClassName[] = "kwo_PanningWindow";
constexpr UINT_PTR kPanTimer = 999;
constexpr UINT kPanPeriod = 25;

struct PanRecord {
  int mode;
  // Screen coordinates, like deadZone and last, since GetCursorPos gives those.
  POINT anchor;
  QPixmap bitmap;
  RECT deadZone;
  // Nothing seen yet: the first tick always works out the offset and cursor.
  POINT last{INT_MIN, INT_MIN};
  int dx = 0;
  int dy = 0;
  // No cursor that CursorFor returns is 0, so the first tick always sets one.
  UINT cursor = 0;
};

// The cursor for the signs of the offset, [dx + 1][dy + 1]; the centre one depends on
// the mode.
constexpr UINT kCursors[3][3] = {
    {135, 129, 138},
    {134, 131, 137},
    {130, 139, 136},
};

int Sign(int value) { return (value > 0) - (value < 0); }

UINT CursorFor(const PanRecord& record) {
  if (record.dx == 0 && record.dy == 0) {
    if (record.mode == kPanVertical) return 133;
    if (record.mode == kPanHorizontal) return 132;
  }
  // A cursor up and to the right, dx 12 and dy -3, gives [2][0], cursor 130; straight left, dx -5
  // and dy 0, gives [0][1], cursor 129.
  return kCursors[Sign(record.dx) + 1][Sign(record.dy) + 1];
}

PanRecord* RecordOf(HWND window) {
  return reinterpret_cast<PanRecord*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void Tick(HWND window, PanRecord& record) {
  POINT cursor;
  GetCursorPos(&cursor);
  if (cursor.x != record.last.x || cursor.y != record.last.y) {
    record.last = cursor;
    const RECT& dead = record.deadZone;
    // Each axis is held at 0 by itself while the cursor is strictly inside the dead zone's span on
    // it. With the anchor at 200 and a zone from 184 to 216, 215 gives 0 and 216 gives 16.
    const bool lockX = (cursor.x > dead.left && cursor.x < dead.right) || record.mode == kPanVertical;
    const bool lockY = (cursor.y > dead.top && cursor.y < dead.bottom) || record.mode == kPanHorizontal;
    record.dx = lockX ? 0 : cursor.x - record.anchor.x;
    record.dy = lockY ? 0 : cursor.y - record.anchor.y;
    const UINT shape = CursorFor(record);
    if (shape != record.cursor) {
      record.cursor = shape;
      SetCursor(LoadCursorA(quiltro::QuiltroModule(), MAKEINTRESOURCEA(static_cast<WORD>(shape))));
    }
  }
  // Sent on every tick, also when the cursor rests, so the parent gets steady steps to move by.
  // The record is not touched afterwards, since the parent may destroy the window while it handles
  // the message.
  SendMessageA(GetParent(window), kPanStepMessage, static_cast<WPARAM>(record.dx),
               static_cast<LPARAM>(record.dy));
}

void Paint(HWND window, const PanRecord& record) {
  auto* widget = dynamic_cast<MessageWidget*>(WidgetFromHandle(window));
  // Qt lets a widget be painted only while it handles a paint event.
  if (widget == nullptr || widget->CurrentPaint() == nullptr) return;
  QPainter painter(widget);
  painter.drawPixmap(0, 0, record.bitmap);
}

LRESULT PanWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      SetWindowRgn(window, CreateEllipticRgn(0, 0, create->cx, create->cy), TRUE);
      SetCapture(window);
      SetTimer(window, kPanTimer, kPanPeriod, nullptr);
      return 0;
    }
    case WM_PAINT:
      if (const PanRecord* record = RecordOf(window)) Paint(window, *record);
      return 0;
    case WM_WINDOWPOSCHANGING:
      // Fixes the window over its anchor, whatever tries to move it, such as a parent scrolling
      // its children.
      reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOMOVE;
      return 0;
    case WM_TIMER:
      if (PanRecord* record = RecordOf(window); record && wParam == kPanTimer) Tick(window, *record);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CANCELMODE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_CAPTURECHANGED:
      // Only WM_CAPTURECHANGED carries a window in lParam, the one that gains the mouse; if that
      // is this window, the pan goes on.
      if (reinterpret_cast<HWND>(lParam) != window) SendMessageA(GetParent(window), kPanEndMessage, 0, 0);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kPanTimer);
      delete RecordOf(window);
      // Messages that still arrive during destruction then find null rather than the freed record.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      // The mouse is let go with the window that held it.
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RegisterPanClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = PanWindowProc;
  windowClass.hInstance = quiltro::QuiltroModule();
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassExA(&windowClass) != 0;
  return registered;
}

UINT BitmapFor(int mode) {
  switch (mode) {
    case kPanVertical: return kPanBitmapVertical;
    case kPanHorizontal: return kPanBitmapHorizontal;
    default: return kPanBitmapBoth;
  }
}

}  // namespace

HWND CreatePanWindow(HWND parent, int mode, POINT anchor) {
  if (!RegisterPanClass()) return nullptr;
  auto record = std::make_unique<PanRecord>();
  record->mode = mode;
  record->anchor = anchor;
  if (auto decoded = Gantry::internal::DecodeBitmapFile(
          FindBitmapResource(quiltro::QuiltroModule(), BitmapFor(mode)))) {
    record->bitmap = QPixmap::fromImage(decoded->picture);
  }
  // With no decoded picture the pixmap is null and both sizes are 0, which leaves the dead zone
  // empty.
  const int width = record->bitmap.width();
  const int height = record->bitmap.height();
  // Adding the full size to the halved start keeps odd sizes whole: width 33 at 200 spans 184 to
  // 217.
  record->deadZone = {anchor.x - width / 2, anchor.y - height / 2, anchor.x - width / 2 + width,
                      anchor.y - height / 2 + height};

  POINT centre = anchor;
  ScreenToClient(parent, &centre);
  const CREATESTRUCTA create{.lpCreateParams = record.get(),
                             .hwndParent = parent,
                             .cy = height,
                             .cx = width,
                             .y = centre.y - height / 2,
                             .x = centre.x - width / 2,
                             .style = static_cast<LONG>(WS_CHILD | WS_VISIBLE),
                             .lpszName = nullptr,
                             .lpszClass = kClassName,
                             .dwExStyle = WS_EX_TOPMOST};
  HWND window = CreateWidgetWindow(new MessageWidget(Qt::NoFocus), create);
  if (window == nullptr) return nullptr;
  // From here the window owns the record.
  record.release();
  SetFocus(parent);
  return window;
}
