// Scroll bars, timers, the mouse capture and cursors of the window table.

#include "platform/win/client_area.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/timer.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_long.h"
#include "platform/tests/qt_application.h"

#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Delivery {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Shared by the tests of this file and not cleared between them, so each test that reads it clears
// it first.
std::vector<Delivery> deliveries;

LRESULT Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  deliveries.push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

// Makes a 300 by 200 window, around the widget if one is given. There is no fixture to clean up,
// so the caller destroys it.
HWND MakeWindow(QWidget* widget = nullptr) {
  // A static local registers the class on the first call only; a second registration of the same
  // name would fail.
  static const bool registered = [] {
    WNDCLASSA input{};
    input.lpfnWndProc = Recording;
    input.lpszClassName = "InputTestClass";
    return RegisterClassA(&input) != 0;
  }();
  EXPECT_TRUE(registered);
  const CREATESTRUCTA create{.cy = 200, .cx = 300, .lpszClass = "InputTestClass"};
  if (widget != nullptr) return CreateWidgetWindow(widget, create);
  return CreateWindowExA(0, "InputTestClass", "", 0, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                         nullptr);
}

SCROLLINFO Values(HWND window, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window, bar, &info);
  return info;
}

TEST(ScrollBars, ValuesAreKeptWithinTheRange) {
  const HWND control = MakeWindow();
  struct Case {
    int min, max;
    UINT page;
    int pos;
    UINT keptPage;
    int keptPos;
  };
  // The highest position is max - page + 1, so with 0 to 100 and a page of 20, position 95 becomes
  // 81. A page of 500 is cut to the 101 values of the range, which leaves only position 0. With
  // max 5 below min 10 the position ends at min.
  const Case kCases[] = {
      {0, 100, 20, 50, 20, 50},   {0, 100, 20, 95, 20, 81},  {0, 100, 20, -5, 20, 0},
      {0, 100, 500, 7, 101, 0},   {10, 5, 0, 0, 0, 10},
  };
  for (const Case& c : kCases) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(SetScrollInfo(control, SB_CTL, &info, TRUE), c.keptPos) << c.pos;
    EXPECT_EQ(Values(control, SB_CTL).nPage, c.keptPage) << c.page;
    EXPECT_EQ(Values(control, SB_CTL).nPos, c.keptPos) << c.pos;
  }
  DestroyWindow(control);
}

TEST(ScrollBars, AWindowsOwnBarShowsWhenItCanScroll) {
  const HWND window = MakeWindow(new QWidget);
  ShowWindow(window, SW_SHOW);
  auto style = [&] { return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)); };
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_EQ(client.right, 300);

  deliveries.clear();
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 400, 200, 0, 0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
  EXPECT_EQ(style() & WS_VSCROLL, WS_VSCROLL);
  GetClientRect(window, &client);
  EXPECT_LT(client.right, 300) << "the bar takes room from the client area";
  // Showing the bar must send WM_SIZE once and nothing else.
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].message, WM_SIZE);
  // WM_SIZE packs the client width into the low word and the height into the high word. A vertical
  // bar narrows the width and leaves the height at 200.
  EXPECT_EQ(deliveries[0].lParam, MAKELPARAM(static_cast<WORD>(client.right), 200));

  // The range 0 to 400 has 401 values, so this page covers it entirely, nothing is left to scroll
  // and the bar disappears.
  info.nPage = 401;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
  EXPECT_EQ(style() & WS_VSCROLL, 0u);
  ShowScrollBar(window, SB_BOTH, TRUE);
  EXPECT_EQ(style() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
  DestroyWindow(window);
  ProcessPendingEvents();
}

TEST(Timers, TickUntilKilled) {
  const HWND window = MakeWindow();
  deliveries.clear();
  ASSERT_EQ(SetTimer(window, 7, 1, nullptr), 7u);
  QElapsedTimer waited;
  // The loop ends after two ticks, or after five seconds so that a dead timer fails the test
  // instead of hanging it.
  waited.start();
  while (deliveries.size() < 2 && waited.elapsed() < 5000) QCoreApplication::processEvents();
  ASSERT_GE(deliveries.size(), 2u);
  EXPECT_EQ(deliveries[0].message, WM_TIMER);
  EXPECT_EQ(deliveries[0].wParam, 7u);
  EXPECT_TRUE(KillTimer(window, 7));
  EXPECT_FALSE(KillTimer(window, 7));
  // Drops ticks that came before the kill; the 20 ms wait is many periods of the 1 ms timer, so
  // one still running would show up.
  deliveries.clear();
  waited.restart();
  while (waited.elapsed() < 20) QCoreApplication::processEvents();
  EXPECT_TRUE(deliveries.empty());
  DestroyWindow(window);
}

TEST(Capture, TheWindowThatLosesTheMouseIsTold) {
  const HWND first = MakeWindow();
  const HWND second = MakeWindow();
  EXPECT_EQ(SetCapture(first), nullptr);
  // Leaves out the creation messages, so that the single delivery expected below is the notice to
  // the loser.
  deliveries.clear();
  EXPECT_EQ(SetCapture(second), first);
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].window, first);
  EXPECT_EQ(deliveries[0].message, WM_CAPTURECHANGED);
  // The notice names the window that takes over the mouse.
  EXPECT_EQ(deliveries[0].lParam, reinterpret_cast<LPARAM>(second));
  DestroyWindow(second);
  // Destroying the holder gives the capture up; it does not return to the first window.
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(first);
}

TEST(Cursors, StandardCursorsLoadOnceAndResourcesMustExist) {
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  // No standard cursor has this number, so loading must fail and not fall back to another one.
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(129)), nullptr);
  // SetCursor returns the cursor it replaces, which is put back at the end so that later tests
  // start unchanged.
  const HCURSOR previous = SetCursor(arrow);
  EXPECT_EQ(GetCursor(), arrow);
  SetCursor(previous);
}

}  // namespace
