// Laying a form's inner rectangle over a printer's printable area, worked by hand.

#include "forms/render_print.h"

#include <gtest/gtest.h>

namespace {

// A4 at 300 and 600 dots per inch, whole and less 100 unprintable pixels a side.
constexpr PrinterMetrics kA4At300{300, 300, 0, 0, 2480, 3508, 210, 297, 2480, 3508};
constexpr PrinterMetrics kA4At300Landscape{300, 300, 0, 0, 3508, 2480, 297, 210, 3508, 2480};
constexpr PrinterMetrics kA4At600Inset{600, 600, 100, 100, 4961, 7016, 201, 288, 4761, 6816};

struct Case {
  const char* name;
  PrinterMetrics metrics;
  PrintedPage page;
  POINT canvas;
  PrintScaling expected;
};

// Unprintable left and top are trunc(offset / dpi x 254); right and bottom the paper less
// the printable size less that. Each margin beyond its unprintable strip takes its excess
// off the printable pixels; the scale is inner / printable, the viewport extent
// trunc(printable x 254 / inner), the origin trunc((canvas - inner start + shift) / scale).
const Case kCases[] = {
    // Unprintable 0 0 -1 0: the right margin of 0 is 1 unit beyond, taking trunc(1.18) = 1
    // pixel. 2479 x 254 / 2100 = 299.84; 3508 x 254 / 2970 = 300.01.
    {"300 dpi, no margins",
     kA4At300,
     {{2100, 2970}, {0, 0, 2100, 2970}},
     {0, 0},
     {2479, 3508, 0, 0, 2100.0 / 2479, 2970.0 / 3508, {299, 300}, {0, 0}}},
    // Unprintable 42 42 48 48 (2100 - 2010 - 42). Margins 200 300 200 200 go beyond by 158,
    // 258, 152, 152 units: 373 + 359 and 609 + 359 pixels. 4029 x 254 / 1700 = 601.98,
    // 5848 x 254 / 2470 = 601.37; origin -42 x 4029 / 1700 = -99.5, -42 x 5848 / 2470 = -99.4.
    {"600 dpi, margins beyond the unprintable strips",
     kA4At600Inset,
     {{2100, 2970}, {200, 300, 1900, 2770}},
     {0, 0},
     {4029, 5848, 158, 258, 1700.0 / 4029, 2470.0 / 5848, {601, 601}, {-99, -99}}},
    // Margins of 20 lie inside the strips: the whole printable area. 4761 x 254 / 2060 =
    // 587.04, 6816 x 254 / 2930 = 590.88; origin 30 x 4761 / 2060 = 69.3, 10 x 6816 / 2930 = 23.3.
    {"600 dpi, margins inside the unprintable strips",
     kA4At600Inset,
     {{2100, 2970}, {20, 20, 2080, 2950}},
     {50, 30},
     {4761, 6816, 0, 0, 2060.0 / 4761, 2930.0 / 6816, {587, 590}, {69, 23}}},
    // Turned: unprintable 0 0 0 -1. Margins 100 150 150 100 take 118 + 177 and 177 + 119
    // (101 units) pixels. 3213 x 254 / 2720 = 300.04, 2184 x 254 / 1850 = 299.86.
    {"300 dpi, landscape",
     kA4At300Landscape,
     {{2970, 2100}, {100, 150, 2820, 2000}},
     {0, 0},
     {3213, 2184, 100, 150, 2720.0 / 3213, 1850.0 / 2184, {300, 299}, {0, 0}}},
    // No inner width: across, the printer's own scale, 254 / 300.
    {"300 dpi, no inner width",
     kA4At300,
     {{2100, 2970}, {500, 0, 500, 2970}},
     {0, 0},
     {0, 3508, 500, 0, 254.0 / 300, 2970.0 / 3508, {300, 300}, {0, 0}}},
};

TEST(PrintScalingTest, TheInnerRectangleFillsThePrintableArea) {
  for (const Case& c : kCases) {
    const PrintScaling s = ComputePrintScaling(c.metrics, c.page, c.canvas);
    const PrintScaling& e = c.expected;
    EXPECT_EQ(s.printableWidth, e.printableWidth) << c.name;
    EXPECT_EQ(s.printableHeight, e.printableHeight) << c.name;
    EXPECT_EQ(s.shiftX, e.shiftX) << c.name;
    EXPECT_EQ(s.shiftY, e.shiftY) << c.name;
    EXPECT_DOUBLE_EQ(s.scaleX, e.scaleX) << c.name;
    EXPECT_DOUBLE_EQ(s.scaleY, e.scaleY) << c.name;
    EXPECT_EQ(s.viewportExtent.cx, e.viewportExtent.cx) << c.name;
    EXPECT_EQ(s.viewportExtent.cy, e.viewportExtent.cy) << c.name;
    EXPECT_EQ(s.viewportOrigin.x, e.viewportOrigin.x) << c.name;
    EXPECT_EQ(s.viewportOrigin.y, e.viewportOrigin.y) << c.name;
  }
}

}  // namespace
