// Panning with the middle button. At zoom 25 the test form's canvas is 222 by 304 pixels:
// in a 600 x 150 window it moves only up and down, in 600 x 400 not at all.

#include "forms/quiltro_strings.h"
#include "forms/tests/form_filler_fixture.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegion>

#include <functional>

namespace {

constexpr WPARAM kPanTimer = 999;
const QPoint kAnchor(300, 75);

HCURSOR PanCursor(WORD id) { return LoadCursorA(quiltro::QuiltroModule(), MAKEINTRESOURCEA(id)); }

class PanTest : public FormFillerTest {
 protected:
  void Open(int width, int height) {
    ASSERT_TRUE(Load("two_pages"));
    filler_->SetZoom(25);
    Show(width, height);
  }

  // Presses the middle button over kAnchor; gives the pan window, if one opened.
  HWND StartPan() {
    MoveCursor(0, 0);
    SendMessageA(Window(), WM_MBUTTONDOWN, MK_MBUTTON,
                 MAKELPARAM(static_cast<WORD>(kAnchor.x()), static_cast<WORD>(kAnchor.y())));
    return GetWindow(Window(), GW_CHILD);
  }

  // The cursor (dx, dy) from the anchor, and a tick of the pan window's timer.
  void MoveCursor(int dx, int dy) {
    const QPoint at = Widget()->mapToGlobal(kAnchor) + QPoint(dx, dy);
    SetCursorPos(at.x(), at.y());
  }
  void Tick(HWND pan, int dx, int dy) {
    MoveCursor(dx, dy);
    SendMessageA(pan, WM_TIMER, kPanTimer, 0);
  }
};

TEST_F(PanTest, NoPanOnAFormThatFits) {
  Open(600, 400);
  ASSERT_EQ(Style() & (WS_HSCROLL | WS_VSCROLL), 0u);
  EXPECT_EQ(StartPan(), nullptr);
}

TEST_F(PanTest, TheWindowIsRoundAndCentredOnTheButton) {
  Open(600, 150);
  const HWND pan = StartPan();
  ASSERT_NE(pan, nullptr);
  const QWidget* face = WidgetFromHandle(pan);
  EXPECT_EQ(face->geometry(), QRect(kAnchor - QPoint(14, 14), QSize(28, 28)));
  EXPECT_TRUE(face->mask().contains(QPoint(14, 14)));
  EXPECT_FALSE(face->mask().contains(QPoint(0, 0)));
  EXPECT_EQ(GetCapture(), pan);
}

TEST_F(PanTest, OnlyTheVerticalWayMovesAndSlowlyNearTheMiddle) {
  Open(600, 150);
  ASSERT_EQ(Style() & (WS_HSCROLL | WS_VSCROLL), WS_VSCROLL);
  const HWND pan = StartPan();
  ASSERT_NE(pan, nullptr);
  const int start = filler_->GetScrollPos(1);
  struct Case {
    QPoint offset;
    WORD cursor;
    int moved;  // after the tick, from the start
  };
  const Case kCases[] = {
      {{0, 0}, 133, 0},    // the middle, in a pan only up and down
      {{40, 0}, 133, 0},   // across counts for nothing
      {{0, 15}, 137, 0},   // outside the picture, yet less than a unit
      {{0, 32}, 137, 2},   // 32 / 16 a tick
      {{0, 32}, 137, 4},   // the cursor still: the same again
      {{0, -32}, 134, 2},
  };
  for (const Case& c : kCases) {
    Tick(pan, c.offset.x(), c.offset.y());
    EXPECT_EQ(GetCursor(), PanCursor(c.cursor)) << c.offset.x() << "," << c.offset.y();
    EXPECT_EQ(filler_->GetScrollPos(1), start + c.moved) << c.offset.x() << "," << c.offset.y();
  }
  EXPECT_EQ(filler_->GetScrollPos(0), 0);
}

TEST_F(PanTest, KeysButtonsAndLosingTheMouseEndIt) {
  Open(600, 150);
  const HWND other = MakeControl();
  const struct {
    const char* how;
    std::function<void()> act;
  } kEnds[] = {
      {"key", [&] {
         // A key that leaves the boxes alone: typing would open an editor.
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
         QApplication::sendEvent(Widget(), &press);
       }},
      {"left button", [&] { SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, 0); }},
      {"mouse taken", [&] { SetCapture(other); }},
      {"focus lost", [&] { SendMessageA(Window(), WM_KILLFOCUS, 0, 0); }},
  };
  for (const auto& end : kEnds) {
    const HWND pan = StartPan();
    ASSERT_NE(pan, nullptr) << end.how;
    end.act();
    EXPECT_FALSE(IsWindow(pan)) << end.how;
    EXPECT_EQ(GetWindow(Window(), GW_CHILD), nullptr) << end.how;
    ReleaseCapture();
  }
}

}  // namespace
