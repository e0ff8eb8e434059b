// The scroll bars over the page's canvas, on the window's own bars and on controls, and
// the wheel. At zoom 100 the canvas of the test form is 889 by 1218 pixels; at zoom 25,
// 222 by 304.

#include "forms/pan_messages.h"
#include "forms/tests/form_filler_fixture.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

constexpr DWORD kOwnBars = WS_HSCROLL | WS_VSCROLL;

// The cast to WORD keeps the bits of a negative delta, so -120 reaches the high word as 0xFF88 and
// the receiver reads it back as a short.
LRESULT Wheel(HWND window, WORD keys, short delta) {
  return SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)), 0);
}

TEST_F(FormFillerTest, ScrollRangesFollowResizes) {
  ASSERT_TRUE(Load("two_pages"));
  filler_->SetZoom(25);
  Show(600, 400);
  EXPECT_EQ(Style() & kOwnBars, 0u);
  EXPECT_EQ(Bar(Window(), SB_HORZ).nMax, 0);
  EXPECT_EQ(Bar(Window(), SB_VERT).nMax, 0);

  Resize(200, 150);
  EXPECT_EQ(Style() & kOwnBars, kOwnBars);
  const RECT client = Client();
  EXPECT_LT(client.right, 200);
  EXPECT_LT(client.bottom, 150);
  const SCROLLINFO across = Bar(Window(), SB_HORZ);
  const SCROLLINFO down = Bar(Window(), SB_VERT);
  EXPECT_EQ(across.nMax, 222);
  EXPECT_EQ(static_cast<LONG>(across.nPage), client.right);
  EXPECT_EQ(down.nMax, 304);
  EXPECT_EQ(static_cast<LONG>(down.nPage), client.bottom);
  // The point of view, the middle of the page's top edge, stays in the middle across.
  POINT middle{1050, 0};
  filler_->PageToClient(&middle, 1);
  EXPECT_NEAR(middle.x, client.right / 2, 1);

  Resize(600, 400);
  EXPECT_EQ(Style() & kOwnBars, 0u);
}

// The vertical bar at zoom 100 in a 400 x 300 window, served by the window or by a control.
class ScrollCodeTest : public FormFillerTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FormFillerTest::SetUp();
    ASSERT_TRUE(Load("two_pages"));
    Show(400, 300);
    if (GetParam()) {
      control_ = MakeControl();
      filler_->SetScrollBar(1, control_);
      // A control put in place of the own bar gets its range here: the size message makes the
      // window work its bars out again.
      SendMessageA(Window(), WM_SIZE, SIZE_RESTORED, 0);
    }
  }

  HWND BarWindow() const { return GetParam() ? control_ : Window(); }
  int BarCode() const { return GetParam() ? SB_CTL : SB_VERT; }
  SCROLLINFO Vertical() const { return Bar(BarWindow(), BarCode()); }

  // Windows passes the control's handle in lParam and null for a window's own bar, which is what
  // control_ holds when no control was made.
  void Scroll(WORD code, WORD thumb = 0) {
    SendMessageA(Window(), WM_VSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(control_));
  }

  HWND control_ = nullptr;
};

TEST_P(ScrollCodeTest, EachCodeMovesTheBar) {
  if (GetParam()) {
    EXPECT_EQ(Style() & WS_VSCROLL, 0u) << "the own bar is hidden";
    EXPECT_EQ(filler_->GetScrollBar(1), control_);
  }
  const SCROLLINFO start = Vertical();
  ASSERT_EQ(start.nMax, 1218);
  const int page = static_cast<int>(start.nPage);
  // A page above 200 makes SB_PAGEUP reach the top, as four fifths of it is more than the 100 it
  // starts from.
  ASSERT_GT(page, 200);
  struct Case {
    WORD code;
    int position;
  };
  // With a page of 283, for example, a line is 28 and a page step 226: the codes give 72, 128, 0,
  // 326, 500, 0, 936, 100 and 100. The bottom is the highest position a Windows bar accepts, its
  // maximum less the page plus one.
  const Case kCases[] = {
      {SB_LINEUP, 100 - page / 10},      {SB_LINEDOWN, 100 + page / 10},
      {SB_PAGEUP, 0},                    {SB_PAGEDOWN, 100 + page * 4 / 5},
      {SB_THUMBTRACK, 500},              {SB_TOP, 0},
      {SB_BOTTOM, 1218 - page + 1},      {SB_ENDSCROLL, 100},
      {SB_THUMBPOSITION, 100},
  };
  for (const Case& c : kCases) {
    filler_->SetScrollPos(1, 100, TRUE);
    Scroll(c.code, 500);
    EXPECT_EQ(Vertical().nPos, c.position) << "code " << c.code;
    EXPECT_EQ(filler_->GetScrollPos(1), c.position) << "code " << c.code;
  }
}

// The first SB_ENDSCROLL fixes the point of view at 100. Tracking moves the bar to 400 without
// fixing a new one, so the next size message takes it back; once SB_ENDSCROLL follows the
// tracking, 400 is what survives.
TEST_P(ScrollCodeTest, TheThumbKeepsThePointOfViewUntilTheScrollEnds) {
  filler_->SetScrollPos(1, 100, TRUE);
  Scroll(SB_ENDSCROLL);
  Scroll(SB_THUMBTRACK, 400);
  // Working the bars out again goes back to the point of view.
  SendMessageA(Window(), WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_EQ(Vertical().nPos, 100);

  Scroll(SB_THUMBTRACK, 400);
  Scroll(SB_ENDSCROLL);
  SendMessageA(Window(), WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_NEAR(Vertical().nPos, 400, 1);
}

// With a page of 283 a notch is 3 x 28 = 84, from 100 to 184. Thirty notches would go far past the
// end but stop at 934, while SB_BOTTOM reaches 936.
TEST_P(ScrollCodeTest, TheWheelScrollsLinesAndStopsTwoShortOfTheEnd) {
  ASSERT_EQ(CFormFiller::GetScrollLines(1), 3);
  const int page = static_cast<int>(Vertical().nPage);
  const int step = page / 10;
  filler_->SetScrollPos(1, 100, TRUE);
  EXPECT_EQ(Wheel(Window(), 0, -WHEEL_DELTA), 1);
  EXPECT_EQ(Vertical().nPos, 100 + 3 * step);
  Wheel(Window(), 0, WHEEL_DELTA);
  EXPECT_EQ(Vertical().nPos, 100);

  for (int notch = 0; notch < 30; ++notch) Wheel(Window(), 0, -WHEEL_DELTA);
  EXPECT_EQ(Vertical().nPos, 1218 - page - 1);
  Scroll(SB_BOTTOM);
  EXPECT_EQ(Vertical().nPos, 1218 - page + 1);

}

INSTANTIATE_TEST_SUITE_P(OwnBarAndControl, ScrollCodeTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Control") : std::string("OwnBar");
                         });

TEST_F(FormFillerTest, AChangedWheelSettingCountsFromTheNextNotch) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  QStyleHints* hints = QGuiApplication::styleHints();
  const int before = hints->wheelScrollLines();
  hints->setWheelScrollLines(3);
  // Reads the setting while it is 3, so a value kept from this call would move the bar by three
  // steps below instead of one.
  CFormFiller::GetScrollLines(1);
  const int step = static_cast<int>(Bar(Window(), SB_VERT).nPage) / 10;
  filler_->SetScrollPos(1, 100, TRUE);

  hints->setWheelScrollLines(1);
  Wheel(Window(), 0, -WHEEL_DELTA);
  const int afterOneLine = Bar(Window(), SB_VERT).nPos;
  // The hints belong to the whole application, so the old value goes back for the tests that
  // follow.
  hints->setWheelScrollLines(before);

  EXPECT_EQ(afterOneLine, 100 + step);
}

TEST_F(FormFillerTest, ABarWhosePageIsItsWholeRangeStaysPut) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  const HWND control = MakeControl();
  filler_->SetScrollBar(1, control);
  ASSERT_NE(Style() & WS_HSCROLL, 0u);
  // With page and maximum both 300 the highest position is 300 - 300 + 1 = 1, where the bar
  // already stands. The wheel's usual stop, maximum less page less one, would be -1, and a notch
  // down must not pull the bar back to it.
  SCROLLINFO whole{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 300, 300, 1, 0};
  SetScrollInfo(control, SB_CTL, &whole, TRUE);
  ASSERT_EQ(Bar(control, SB_CTL).nPos, 1);

  Wheel(Window(), 0, -WHEEL_DELTA);
  EXPECT_EQ(Bar(control, SB_CTL).nPos, 1) << "wheel";
  SendMessageA(Window(), kPanStepMessage, 0, 64);
  EXPECT_EQ(Bar(control, SB_CTL).nPos, 1) << "pan";
}

TEST_F(FormFillerTest, WithoutScrollBarsOnlyZoomingWheelsCount) {
  ASSERT_TRUE(Load("two_pages"));
  filler_->SetZoom(25);
  Show(600, 400);
  ASSERT_EQ(Style() & kOwnBars, 0u);
  // With nothing to scroll a plain notch is left unused, while Ctrl with the wheel still changes
  // the zoom, ten per notch.
  EXPECT_EQ(Wheel(Window(), 0, -WHEEL_DELTA), 0);
  Wheel(Window(), MK_CONTROL, WHEEL_DELTA);
  EXPECT_EQ(filler_->GetZoom(), 35u);
  Wheel(Window(), MK_CONTROL, -WHEEL_DELTA);
  EXPECT_EQ(filler_->GetZoom(), 25u);
}

}  // namespace
