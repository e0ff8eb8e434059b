// The SA100 template as a person opening it sees it, in form_filler_host on a private X
// display: the page's title, each box's outline and label, a typed value that stays in
// its box after Tab, and tick boxes that are their squares. The screenshots are left in
// this build folder.

#include "forms/tests/host_window_fixture.h"

namespace {

// Where the page lies in the window, found from the first box, which has the focus at
// first and is filled (page rectangle 100, 100 to 280, 135). At zoom 100 the window
// shows the page at 96 dots per inch.
class PagePlace {
 public:
  explicit PagePlace(const QImage& image) : firstBox_(SameColourAround(image, kInFirstBox)) {}

  // Whether the fill found is the first box's.
  bool Found(const QImage& image) const {
    return qGray(image.pixel(kInFirstBox)) < 200 && std::abs(firstBox_.width() - 68) <= 3 &&
           std::abs(firstBox_.height() - 13) <= 3;
  }

  // The pixel of page point (x, y), in tenths of a millimetre.
  QPoint Pixel(int x, int y) const {
    return firstBox_.topLeft() + QPoint((x - 100) * 96 / 254, (y - 100) * 96 / 254);
  }
  // The pixels of a page rectangle.
  QRect Pixels(int left, int top, int right, int bottom) const {
    return QRect(Pixel(left, top), Pixel(right, bottom));
  }

 private:
  // Inside the first box wherever the window scrolls the page across.
  static constexpr QPoint kInFirstBox{60, 92};
  QRect firstBox_;
};

// Pixels of anything drawn on the white page: a mark, a line, a fill.
int DrawnPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 224;
  }
  return count;
}

using PersonFormWindowTest = HostWindowTest;

TEST_F(PersonFormWindowTest, TheFirstPageShowsItsTitleLabelsOutlinesAndTypedValues) {
  auto program = Launch(PERSON_FORM_TEMPLATES "/sa100.qvf");
  const std::string window = WaitForWindow(program);
  ASSERT_FALSE(window.empty());
  const QImage shown = GrabWhen(window, "person_form_shown.png", [](const QImage& image) {
    return PagePlace(image).Found(image);
  });
  const PagePlace page(shown);
  ASSERT_TRUE(page.Found(shown)) << "no focus fill in the first box";
  EXPECT_GT(BlackPixels(shown, page.Pixels(100, 30, 1000, 90)), 100) << "the title";
  // Box 2, IR ID "F250", at 100, 155 to 280, 190: its label, its outline 5 units
  // outside it, and nothing inside it yet.
  EXPECT_GT(BlackPixels(shown, page.Pixels(300, 155, 600, 195)), 10) << "the label F250";
  EXPECT_EQ(BlackPixels(shown, page.Pixels(600, 155, 1080, 195)), 0) << "nothing after the label";
  EXPECT_GT(BlackPixels(shown, page.Pixels(92, 160, 98, 185)), 0) << "the outline's left side";
  EXPECT_GT(BlackPixels(shown, page.Pixels(282, 160, 288, 185)), 0) << "the outline's right side";
  const QRect box = page.Pixels(103, 158, 277, 187);
  EXPECT_EQ(BlackPixels(shown, box), 0) << "an empty box";

  // A click gives box 2 the focus and the first key opens its editor; Tab commits and
  // moves the focus on, and the mouse leaves, so that nothing covers the box.
  const QPoint inBox = box.center();
  X("xdotool windowfocus --sync " + window + " mousemove --window " + window + " " +
    std::to_string(inBox.x()) + " " + std::to_string(inBox.y()) + " click 1 sleep 0.3 type 1234.56");
  X("xdotool sleep 0.3 key --window " + window + " Tab sleep 0.3 mousemove --window " + window +
    " 5 5");
  const QImage typed = GrabWhen(window, "person_form_typed.png", [&](const QImage& image) {
    return BlackPixels(image, box) > 40;
  });
  EXPECT_GT(BlackPixels(typed, box), 40) << "the typed value in its box";
  Close(window);
  const ProcessResult run = program.get();
  EXPECT_NE(run.output.find("TextChanged 2 0 1234.56\n"), std::string::npos) << run.output;
}

// Box 6 (IR ID "1") is the square 95, 370 to 140, 415, box 7 the one below it, each with
// its label from 300 on. Clicks beside a square, where a box 180 wide once reached, do
// nothing; a click inside takes the focus and the next one ticks. After Tab the tick
// shows in black and box 7's focus fill stays inside its square.
TEST_F(PersonFormWindowTest, ATickBoxIsItsSquare) {
  auto program = Launch(PERSON_FORM_TEMPLATES "/sa100.qvf");
  const std::string window = WaitForWindow(program);
  ASSERT_FALSE(window.empty());
  const QImage shown = GrabWhen(window, "person_form_tick_shown.png", [](const QImage& image) {
    return PagePlace(image).Found(image);
  });
  const PagePlace page(shown);
  ASSERT_TRUE(page.Found(shown)) << "no focus fill in the first box";
  const auto clickTwice = [&](QPoint at) {
    X("xdotool windowfocus --sync " + window + " mousemove --window " + window + " " +
      std::to_string(at.x()) + " " + std::to_string(at.y()) +
      " click 1 sleep 0.6 click 1 sleep 0.3");
  };
  clickTwice(page.Pixel(210, 392));
  clickTwice(page.Pixel(117, 392));
  X("xdotool key --window " + window + " Tab sleep 0.3 mousemove --window " + window + " 5 5");
  const QRect square6 = page.Pixels(99, 374, 136, 411);
  const QImage ticked = GrabWhen(window, "person_form_ticked.png", [&](const QImage& image) {
    return BlackPixels(image, square6) > 10;
  });
  EXPECT_GT(BlackPixels(ticked, square6), 10) << "the tick in box 6";
  EXPECT_GT(DrawnPixels(ticked, page.Pixels(99, 429, 136, 466)), 100) << "box 7's focus fill";
  EXPECT_EQ(DrawnPixels(ticked, page.Pixels(150, 372, 290, 468)), 0) << "beside the squares";
  Close(window);
  // One toggle, from the clicks inside: those beside met no box.
  const ProcessResult run = program.get();
  EXPECT_NE(run.output.find("TextChanged 6 0 *X\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("TextChanged"), run.output.rfind("TextChanged")) << run.output;
}

}  // namespace
