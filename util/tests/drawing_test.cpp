/*
 * Checks the painting helpers and the dialog-unit conversions against results worked out
 * independently of them. The painting tests draw into a small in-memory image, end the painter and
 * then read the pixels back, comparing them with a colour computed from the coordinates or with a
 * second image drawn directly through Qt. The tests that depend on letter sizes run in a fixture
 * that swaps the application font and puts the earlier one back, so their numbers hold only inside
 * it.
 */
#include "platform/win/colors.h"
#include "platform/win/dialog_base_units.h"
#include "util/dialog_units.h"
#include "util/drawing.h"
#include "util/ellipsis_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr COLORREF kFill = RGB(10, 20, 30);
constexpr COLORREF kLight = RGB(250, 240, 230);
constexpr COLORREF kDark = RGB(40, 50, 60);
constexpr QRgb kPaper = qRgb(255, 255, 255);

// The conversion is needed because a COLORREF keeps red in its lowest byte while a QRgb keeps blue
// there. QColor::rgb() also sets alpha to 255, which is what an opaque image pixel reads back as.
QRgb Qt(COLORREF colour) { return QColorFromRef(colour).rgb(); }

// The fill matters: a QImage built from a size starts with uninitialised pixels, so untouched
// areas could not be compared otherwise.
QImage Paper(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kPaper);
  return image;
}

// Every pixel of the image against the colour expected at its place.
void ExpectPixels(const QImage& image, const std::function<QRgb(int x, int y)>& expected,
                  const std::string& what) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // A fatal assertion leaves only this helper, so the first wrong pixel ends the comparison
      // but the calling test carries on.
      ASSERT_EQ(image.pixel(x, y), expected(x, y)) << what << " at " << x << "," << y;
    }
  }
}

// The right and bottom edges are excluded, so a rectangle whose right is not greater than its left
// contains no pixel.
bool Inside(int x, int y, const RECT& r) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(FillSolidRect, FillsTheRectangleAndNothingElse) {
  // The last two rectangles are degenerate: {4, 4, 4, 7} has width 0 and {5, 2, 3, 6} has width 3
  // - 5 = -2. Inside is false everywhere for both, so the paper must stay blank.
  const RECT kRects[] = {{2, 3, 5, 6}, {0, 0, 8, 1}, {4, 4, 4, 7}, {5, 2, 3, 6}};
  for (const RECT& r : kRects) {
    // Both overloads get the same rectangle, once as corners and once as position and size, and
    // must paint the same pixels.
    for (bool byCorners : {true, false}) {
      QImage image = Paper(8, 8);
      QPainter device(&image);
      if (byCorners) {
        FillSolidRect(device, r, kFill);
      } else {
        FillSolidRect(device, r.left, r.top, r.right - r.left, r.bottom - r.top, kFill);
      }
      // Painting has to be finished before the pixels are read.
      device.end();
      ExpectPixels(image, [&](int x, int y) { return Inside(x, y, r) ? Qt(kFill) : kPaper; },
                   std::to_string(r.left) + "," + std::to_string(r.top) + " by corners " +
                       std::to_string(byCorners));
    }
  }
}

TEST(Draw3dRect, TopAndLeftStopShortOfTheSecondColoursCorners) {
  const RECT r = {1, 2, 7, 7};  // 6 by 5 on an 8 by 8 image
  QImage image = Paper(8, 8);
  QPainter device(&image);
  Draw3dRect(device, r, kLight, kDark);
  device.end();

  struct Corner {
    int x, y;
    COLORREF colour;
  };
  // The inclusive corners are columns 1 and 6 and rows 2 and 6. Only the top-left one is light;
  // the two corners shared by a light and a dark edge are dark.
  const Corner kCorners[] = {{1, 2, kLight}, {6, 2, kDark}, {1, 6, kDark}, {6, 6, kDark}};
  for (const Corner& corner : kCorners) {
    EXPECT_EQ(image.pixel(corner.x, corner.y), Qt(corner.colour)) << corner.x << "," << corner.y;
  }
  ExpectPixels(image,
               [&](int x, int y) {
                 if (!Inside(x, y, r)) return kPaper;
                 // The dark edges are tested before the light ones because (6, 2) and (1, 6)
                 // satisfy both conditions and belong to the dark colour.
                 if (x == r.right - 1 || y == r.bottom - 1) return Qt(kDark);
                 if (x == r.left || y == r.top) return Qt(kLight);
                 return kPaper;
               },
               "3-D rectangle");
}

TEST(TransparentBlt, TheImageShowsWhereTheMaskIsBlack) {
  // A 4 by 4 image over a checked background; the mask picks pixel by pixel.
  const auto background = [](int x, int y) {
    return (x + y) % 2 ? qRgb(0, 128, 255) : qRgb(255, 200, 0);
  };
  // Each of the 16 pixels gets its own colour, so a shifted or swapped copy cannot pass by chance.
  const auto picture = [](int x, int y) { return qRgb(40 * x, 60 * y, 100); };
  struct Case {
    const char* name;
    std::function<bool(int x, int y)> black;
  };
  const Case kCases[] = {
      {"black", [](int, int) { return true; }},
      {"white", [](int, int) { return false; }},
      {"mixed", [](int x, int y) { return x < 2 || y == 3; }},
  };
  for (const Case& c : kCases) {
    QImage target(6, 6, QImage::Format_ARGB32_Premultiplied);
    QImage image(4, 4, QImage::Format_RGB32);
    QImage mask(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) target.setPixel(x, y, background(x, y));
    }
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        image.setPixel(x, y, picture(x, y));
        mask.setPixel(x, y, c.black(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      }
    }
    QPainter device(&target);
    // At offset (1, 2) the 4 by 4 image covers columns 1 to 4 and rows 2 to 5. Target pixels are
    // left over on three sides to show that nothing is painted outside it.
    TransparentBlt(device, 1, 2, QPixmap::fromImage(image), QPixmap::fromImage(mask));
    // The painter must come back in its default composition mode, or the caller's later drawing
    // would be blended differently.
    EXPECT_EQ(device.compositionMode(), QPainter::CompositionMode_SourceOver) << c.name;
    device.end();
    ExpectPixels(target,
                 [&](int x, int y) {
                   const bool onImage = x >= 1 && x < 5 && y >= 2 && y < 6;
                   // Target coordinates are moved back by the offset to index the image. In the
                   // mixed case target (3, 2) is image (2, 0), where the mask is white, so the
                   // background stays.
                   return onImage && c.black(x - 1, y - 2) ? picture(x - 1, y - 2) : background(x, y);
                 },
                 c.name);
  }
}

// A fixed-pitch application font whose letters average 7.8 pixels: base units 8 and 15.
class FixedFont : public ::testing::Test {
 protected:
  // The current font is saved in the initialiser list, before the body replaces it.
  FixedFont() : before_(QApplication::font()) {
    QFont font("DejaVu Sans Mono");
    // A pixel size, unlike a point size, does not vary with the screen's resolution.
    font.setPixelSize(13);
    QApplication::setFont(font);
  }
  ~FixedFont() override { QApplication::setFont(before_); }

 private:
  QFont before_;
};

TEST_F(FixedFont, DialogUnitsScaleByTheBaseUnitsTowardZero) {
  // The low word is the horizontal base unit and the high word the vertical one. The table below
  // is worked out from 8 and 15, so the test stops here if the font gives other values.
  ASSERT_EQ(GetDialogBaseUnits(), MAKELONG(8, 15));
  struct Case {
    int (*convert)(int);
    const char* name;
    int value;
    int result;
  };
  // Horizontal units are quarters of 8 and vertical ones eighths of 15. Three vertical units give
  // 3 * 15 / 8 = 5.6, cut to 5, and -3 gives -5, where rounding down would give -6. Back again, 10
  // pixels give 10 * 8 / 15 = 5.3, cut to 5.
  const Case kCases[] = {
      {UnitsToPixelsX, "UnitsToPixelsX", 3, 6},   {UnitsToPixelsX, "UnitsToPixelsX", -3, -6},
      {UnitsToPixelsY, "UnitsToPixelsY", 3, 5},   {UnitsToPixelsY, "UnitsToPixelsY", -3, -5},
      {UnitsToPixelsY, "UnitsToPixelsY", 8, 15},  {PixelsToUnitsX, "PixelsToUnitsX", 3, 1},
      {PixelsToUnitsX, "PixelsToUnitsX", -3, -1}, {PixelsToUnitsX, "PixelsToUnitsX", 0, 0},
      {PixelsToUnitsY, "PixelsToUnitsY", 10, 5},  {PixelsToUnitsY, "PixelsToUnitsY", -10, -5},
      {PixelsToUnitsY, "PixelsToUnitsY", 15, 8},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.convert(c.value), c.result) << c.name << " " << c.value;
}

TEST_F(FixedFont, TextOutWithEllipsisCutsBesideThreeDots) {
  using Gantry::internal::EllipsisAlignment;
  using Gantry::internal::TextOutWithEllipsis;
  const QFontMetrics metrics(QApplication::font());
  const auto width = [&](const char* text) { return metrics.horizontalAdvance(text); };
  struct Case {
    const char* name;
    int width;
    EllipsisAlignment alignment;
    const char* written;  // null: nothing
  };
  // The widths sit on the boundaries. Exactly the width of "ab..." still takes that text, while
  // one pixel less than "abc..." loses the c. One pixel less than "a..." leaves no room for a
  // letter with its dots, so nothing is drawn.
  const Case kCases[] = {
      {"fits", width("abcdef"), EllipsisAlignment::Left, "abcdef"},
      {"fits, right-aligned", width("abcdef") + 5, EllipsisAlignment::Right, "abcdef"},
      {"cut", width("ab..."), EllipsisAlignment::Left, "ab..."},
      {"cut, right-aligned", width("abc...") - 1, EllipsisAlignment::Right, "ab..."},
      {"nothing fits", width("a...") - 1, EllipsisAlignment::Left, nullptr},
  };
  for (const Case& c : kCases) {
    const RECT rect = {4, 3, 4 + c.width, 30};
    QImage image = Paper(80, 24);
    QImage expected = image;
    QPainter device(&image);
    device.setFont(QApplication::font());
    EXPECT_EQ(TextOutWithEllipsis(device, "abcdef", rect, c.alignment), c.written ? 1 : 0) << c.name;
    device.end();
    if (c.written) {
      QPainter reference(&expected);
      reference.setFont(QApplication::font());
      // Right alignment is measured from the width of the shortened text, not of the original.
      const int x = c.alignment == EllipsisAlignment::Right ? rect.right - width(c.written) : rect.left;
      // drawText takes the baseline as its y, so the ascent is added to the rectangle's top.
      reference.drawText(x, rect.top + metrics.ascent(), c.written);
      reference.end();
      // Proves that the reference has ink; otherwise two blank images would compare equal.
      ASSERT_NE(expected, Paper(80, 24)) << c.name;
    }
    EXPECT_EQ(image, expected) << c.name;
  }
}

}  // namespace
