// What the user does to the window's widget reaches the window as messages, through
// WindowProc, where a host sees them first.

#include "forms/tests/form_filler_fixture.h"
#include "platform/win/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

// Feeds Qt events to the form's widget and checks which window messages come out, with their
// parameters. The watching form logs each message in WindowProc and then hands it to CFormFiller,
// so the form still behaves as usual while it is observed. Cases clear the log, act, then search
// it. The second test goes the other way round: it works the widget's own QScrollBar and reads the
// position back from the form.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WatchingFiller : public RecordingFiller {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back({message, wParam, lParam});
    return CFormFiller::WindowProc(message, wParam, lParam);
  }

  // Looks for an exact match anywhere in the log, because one action may bring other messages
  // along with the expected one.
  bool Saw(UINT message, WPARAM wParam, LPARAM lParam) const {
    for (const Seen& s : seen) {
      if (s.message == message && s.wParam == wParam && s.lParam == lParam) return true;
    }
    return false;
  }

  std::vector<Seen> seen;
};

TEST_F(FormFillerTest, QtEventsReachTheHostAsMessages) {
  auto watching = std::make_unique<WatchingFiller>();
  WatchingFiller& host = *watching;
  // The move hands over only the pointer, so `host` stays valid and is the way to `seen` and
  // `Saw`, which filler_'s type does not have. The swap comes before Show, so that the window
  // belongs to the watching form.
  filler_ = std::move(watching);
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  const QPointF at(30, 40);
  const LPARAM point = MAKELPARAM(30, 40);
  const struct {
    const char* what;
    std::function<void()> act;
    Seen expected;
  } kCases[] = {
      {"left press",
       [&] {
         QMouseEvent press(QEvent::MouseButtonPress, at, Widget()->mapToGlobal(at), Qt::LeftButton,
                           Qt::LeftButton, Qt::ControlModifier);
         QApplication::sendEvent(Widget(), &press);
       },
       {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, point}},
      {"move",
       [&] {
         QMouseEvent move(QEvent::MouseMove, at, Widget()->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(Widget(), &move);
       },
       {WM_MOUSEMOVE, 0, point}},
      {"key",
       [&] {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
         QApplication::sendEvent(Widget(), &press);
       },
       {WM_KEYDOWN, VK_NEXT, 0}},
      {"character",
       [&] {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
         QApplication::sendEvent(Widget(), &press);
       },
       {WM_CHAR, 'a', 0}},
      {"wheel",
       [&] {
         // The second point is the global position, and it is the one expected in lParam: (5, 6),
         // not (30, 40). The turn of -120 travels as a WORD, 0xFF88, in the high half of wParam.
         QWheelEvent wheel(at, QPointF(5, 6), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::ShiftModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(Widget(), &wheel);
       },
       {WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), MAKELPARAM(5, 6)}},
      {"resize", [&] { Resize(350, 250); }, {WM_SIZE, SIZE_RESTORED, 0}},  // the client size, below
  };
  for (const auto& c : kCases) {
    host.seen.clear();
    c.act();
    // The client size is known only after the resize, so the expected lParam is built here, width
    // in the low word and height in the high one.
    if (c.expected.message == WM_SIZE) {
      const RECT client = Client();
      EXPECT_TRUE(host.Saw(WM_SIZE, SIZE_RESTORED,
                           MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom))))
          << c.what;
      continue;
    }
    EXPECT_TRUE(host.Saw(c.expected.message, c.expected.wParam, c.expected.lParam)) << c.what;
  }
  host.seen.clear();
  // repaint() paints before it returns, where update() would only schedule it, so the log can be
  // checked at once.
  Widget()->repaint();
  EXPECT_TRUE(host.Saw(WM_PAINT, 0, 0));
}

TEST_F(FormFillerTest, TheUsersScrollBarScrollsTheForm) {
  ASSERT_TRUE(Load("two_pages"));
  Show(400, 300);
  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : Widget()->findChildren<QScrollBar*>()) {
    if (bar->orientation() == Qt::Vertical) vertical = bar;
  }
  ASSERT_NE(vertical, nullptr);
  ASSERT_TRUE(vertical->isVisible());
  filler_->SetScrollPos(1, 100, TRUE);
  const int page = static_cast<int>(Bar(Window(), SB_VERT).nPage);
  vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // A single step is a tenth of the visible page, rounded down by the integer division.
  EXPECT_EQ(filler_->GetScrollPos(1), 100 + page / 10);
  EXPECT_EQ(vertical->value(), 100 + page / 10);
  vertical->triggerAction(QAbstractSlider::SliderToMaximum);
  // The last position is nMax - nPage + 1, which puts the end of the range at the window's edge.
  // The canvas is 3224 page units high, or 1218 pixels; a page of 280 would stop at 939.
  EXPECT_EQ(filler_->GetScrollPos(1), 1218 - page + 1);
  EXPECT_EQ(vertical->value(), 1218 - page + 1);
}

}  // namespace
