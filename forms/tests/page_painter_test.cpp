/*
 * Builds small templates from XML text, paints them onto an image and reads back pixels at form
 * coordinates. Most tests take one path: Page wraps the shapes in a template with the shared
 * palette, BuildForm turns that into a form, PaintOnto draws it on a fresh PageImage, and
 * PagePixel or HasColour inspects the result. Where nothing was painted, kGrey is expected. The
 * two clipping tests set up a CRenderContext themselves, so that they can hand PaintPage a
 * rectangle of their own. The last test paints nothing and compares the colour list from
 * BuildFormPalette.
 */
#include "forms/tests/rendering_support.h"
#include "forms/windows_palette.h"

#include <string>

namespace {

// QRgb literals run alpha, red, green, blue. The alpha byte must be FF, since the whole value is
// compared and a painted pixel is opaque.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;

// Shapes name colours by position here, counted from 0: back="2" is red, 3 is green and 4 is blue.
// Reordering or inserting entries changes what the tests below expect, including the palette
// test's list.
const std::string kPalette = R"(
  <palette>
    <colour rgb="#000000"/><colour rgb="#FFFFFF"/><colour rgb="#FF0000"/>
    <colour rgb="#00FF00"/><colour rgb="#0000FF"/>
  </palette>)";

std::string Page(const std::string& shapes) {
  return "<template>" + kPalette + "<page>" + shapes + "</page></template>";
}

// Right and bottom are exclusive: an area from 10 to 60 paints x = 59 but leaves x = 60 to the
// background. The third area asks for colour 200 in a palette of five entries.
TEST(PagePainter, FilledAreasCoverTheirRectangleOnly) {
  auto form = BuildForm(Page(R"(
    <area left="10" top="10" right="60" bottom="40" back="2"/>
    <area type="10" left="70" top="10" right="120" bottom="40" back="3"/>
    <area left="130" top="10" right="180" bottom="40" back="200"/>)"));
  QImage image = PageImage();
  PaintOnto(image, *form);
  EXPECT_EQ(PagePixel(image, 10, 10), kRed);
  EXPECT_EQ(PagePixel(image, 59, 39), kRed);
  EXPECT_EQ(PagePixel(image, 60, 20), kGrey);
  EXPECT_EQ(PagePixel(image, 20, 40), kGrey);
  EXPECT_EQ(PagePixel(image, 9, 20), kGrey);
  EXPECT_EQ(PagePixel(image, 70, 10), kGreen);
  EXPECT_EQ(PagePixel(image, 150, 20), 0xFF000000u) << "a colour outside the palette is black";
}

// A set bit leaves a side out, and the fill then reaches the edge. With sides="5" (1 + 4) the left
// and right probes are green while top and bottom stay red; 0 draws all four sides and 15 none.
TEST(PagePainter, RectangleSidesWithTheirBitClearAreDrawn) {
  const unsigned kSides[] = {0, 1, 2, 4, 8, 5, 10, 15};
  std::string shapes;
  for (unsigned i = 0; i < std::size(kSides); ++i) {
    // A step of 60 with a width of 50 leaves a gap of 10 between neighbours, so one rectangle's
    // border cannot reach another's probes.
    const int left = 10 + 60 * static_cast<int>(i);
    shapes += "<rect left=\"" + std::to_string(left) + "\" top=\"10\" right=\"" +
              std::to_string(left + 50) + "\" bottom=\"60\" fore=\"2\" back=\"3\" line-width=\"4\" sides=\"" +
              std::to_string(kSides[i]) + "\"/>";
  }
  auto form = BuildForm(Page(shapes));
  QImage image = PageImage();
  PaintOnto(image, *form);
  for (unsigned i = 0; i < std::size(kSides); ++i) {
    const int left = 10 + 60 * static_cast<int>(i);
    const unsigned sides = kSides[i];
    // The probes sit one or two units inside the edge, within the 4-unit line, so they show the
    // line colour or the fill that replaces it. The grey probe at y = 60 proves that the bottom
    // line stays inside the rectangle.
    const auto expect = [&](unsigned bit) { return (sides & bit) ? kGreen : kRed; };
    EXPECT_EQ(PagePixel(image, left + 1, 35), expect(1)) << "left of " << sides;
    EXPECT_EQ(PagePixel(image, left + 25, 11), expect(2)) << "top of " << sides;
    EXPECT_EQ(PagePixel(image, left + 48, 35), expect(4)) << "right of " << sides;
    EXPECT_EQ(PagePixel(image, left + 25, 58), expect(8)) << "bottom of " << sides;
    EXPECT_EQ(PagePixel(image, left + 25, 35), kGreen) << "inside of " << sides;
    EXPECT_EQ(PagePixel(image, left + 25, 60), kGrey) << "below " << sides;
  }
}

TEST(PagePainter, TrianglesPutTheRightAngleInTheCornerTheirDirectionNames) {
  struct Case {
    int direction;
    QPoint rightAngle;  // offsets in a 100-unit square
    QPoint opposite;
  };
  // The y axis points down, so direction 0 with its right angle at (8, 92) has it at the bottom
  // left. Offsets of 8 keep the probes clear of the 2-unit outline, which would show red instead
  // of the fill.
  const Case kCases[] = {
      {0, {8, 92}, {92, 8}},
      {1, {92, 92}, {8, 8}},
      {2, {92, 8}, {8, 92}},
      {3, {8, 8}, {92, 92}},
  };
  for (const Case& c : kCases) {
    auto form = BuildForm(Page("<triangle left=\"100\" top=\"100\" right=\"200\" bottom=\"200\" fore=\"2\" back=\"4\" "
                               "line-width=\"2\" direction=\"" + std::to_string(c.direction) + "\"/>"));
    QImage image = PageImage();
    PaintOnto(image, *form);
    EXPECT_EQ(PagePixel(image, 100 + c.rightAngle.x(), 100 + c.rightAngle.y()), kBlue) << c.direction;
    EXPECT_EQ(PagePixel(image, 100 + c.opposite.x(), 100 + c.opposite.y()), kGrey) << c.direction;
    // Both diagonals of the square cross at (150, 150), so one probe finds the long side for every
    // direction.
    EXPECT_EQ(PagePixel(image, 150, 150), kRed) << "the long side of " << c.direction;
  }
  // Direction 4 is beyond the four known ones and must give no filled triangle at all, rather than
  // fall back to one of them.
  auto none = BuildForm(Page(R"(<triangle left="100" top="100" right="200" bottom="200" back="4" direction="4"/>)"));
  QImage image = PageImage();
  PaintOnto(image, *none);
  EXPECT_FALSE(HasColour(image, QRect(90, 90, 120, 120), kBlue));
}

// Without a direction the line falls from top left to bottom right, through (30, 30). With
// direction 1 it rises from (210, 110) to (310, 10), so at x = 230 it passes y = 90. The mirrored
// points must stay grey.
TEST(PagePainter, DiagonalsFallOrRiseByTheirDirection) {
  auto form = BuildForm(Page(R"(
    <diagonal left="10" top="10" right="110" bottom="110" fore="2" line-width="3"/>
    <diagonal left="210" top="10" right="310" bottom="110" fore="2" line-width="3" direction="1"/>)"));
  QImage image = PageImage();
  PaintOnto(image, *form);
  EXPECT_EQ(PagePixel(image, 30, 30), kRed);
  EXPECT_EQ(PagePixel(image, 30, 90), kGrey);
  EXPECT_EQ(PagePixel(image, 230, 90), kRed);
  EXPECT_EQ(PagePixel(image, 230, 30), kGrey);
}

// A window of 100 by 100 and a red rectangle over all of it, without a pen.
const char kFullRectangle[] = R"(
  <metafile objects="2">
    <record function="020C" parameters="0064 0064"/>
    <record function="02FC" parameters="0000 00FF 0000 0000"/>
    <record function="02FA" parameters="0005 0000 0000 0000 0000"/>
    <record function="012D" parameters="0000"/>
    <record function="012D" parameters="0001"/>
    <record function="041B" parameters="0064 0064 0000 0000"/>
  </metafile>)";

// The square window is stretched to 200 by 50 units. Pixels just inside and just outside the edges
// catch a scale that is off by one.
TEST(PagePainter, APictureFillsItsShape) {
  auto form = BuildForm(Page(std::string(R"(<picture left="200" top="100" right="400" bottom="150">)") +
                             kFullRectangle + "</picture>"));
  QImage image = PageImage();
  PaintOnto(image, *form);
  EXPECT_EQ(PagePixel(image, 200, 100), kRed);
  EXPECT_EQ(PagePixel(image, 399, 149), kRed);
  EXPECT_EQ(PagePixel(image, 400, 120), kGrey);
  EXPECT_EQ(PagePixel(image, 300, 150), kGrey);
  EXPECT_EQ(PagePixel(image, 199, 120), kGrey);
}

TEST(PagePainter, ShapesOutsideTheClipAndHiddenShapesAreNotDrawn) {
  auto form = BuildForm(Page(R"(
    <area left="10" top="10" right="60" bottom="40" back="2"/>
    <area left="100" top="10" right="160" bottom="40" back="2"/>
    <area left="200" top="10" right="260" bottom="40" back="2" flags="2"/>)"));
  CDocInfo& doc = *form->GetDocInfo();
  QImage image = PageImage();
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    CRenderContext context(painter, doc, doc.pages[0], 254, RenderTarget::Screen);
    context.SetMapping(QPoint(kCorner, kCorner), QSize(254, 254), QSize(254, 254));
    // The clip starts at x = 60, exactly where the first area ends, so that area is left out. The
    // third lies inside the clip, so its flags alone must hide it.
    PaintPage(context, RECT{60, 0, 2100, 2970});
  }
  EXPECT_EQ(PagePixel(image, 20, 20), kGrey);
  EXPECT_EQ(PagePixel(image, 120, 20), kRed);
  EXPECT_EQ(PagePixel(image, 220, 20), kGrey);
}

// Leaving out earlier texts must not disturb later ones. The clip from y = 150 drops "Income", and
// "Tax" must then leave the same ink as in a form that holds it alone.
TEST(PagePainter, TextsAreDrawnInTheirColourAndPlaceThoughEarlierOnesAreNot) {
  const std::string second = R"(<text left="300" top="200" right="700" bottom="260" fore="2" size="12">Tax</text>)";
  auto both = BuildForm(Page(R"(
    <text left="10" top="10" right="400" bottom="60" fore="4" size="12">Income</text>
    <text left="10" top="80" right="400" bottom="140" fore="4" flags="2">Hidden</text>)" + second));
  auto alone = BuildForm(Page(second));
  QImage image = PageImage();
  PaintOnto(image, *both);
  EXPECT_TRUE(HasColour(image, QRect(10, 10, 390, 50), kBlue));
  EXPECT_FALSE(HasColour(image, QRect(10, 80, 390, 60), kBlue));

  CDocInfo& doc = *both->GetDocInfo();
  QImage clipped = PageImage();
  {
    QPainter painter(&clipped);
    CRenderContext context(painter, doc, doc.pages[0], 254, RenderTarget::Screen);
    context.SetMapping(QPoint(kCorner, kCorner), QSize(254, 254), QSize(254, 254));
    PaintPage(context, RECT{0, 150, 2100, 2970});
  }
  QImage reference = PageImage();
  PaintOnto(reference, *alone);
  const QRect place(300, 200, 400, 60);
  EXPECT_FALSE(HasColour(clipped, QRect(10, 10, 390, 50), kBlue));
  EXPECT_TRUE(HasColour(clipped, place, kRed));
  EXPECT_EQ(Ink(clipped, place, kGrey), Ink(reference, place, kGrey));
}

TEST(PagePainter, PaletteListsTheFormsColoursTheBackgroundAndThePictures) {
  auto form = BuildForm(Page(std::string(R"(<picture left="0" top="0" right="10" bottom="10">)") + R"(
    <metafile objects="2">
      <record function="00F7" parameters="0300 0002 0201 0003 0504 0006"/>
      <record function="02FC" parameters="0000 3456 0012 0000"/>
    </metafile></picture>)"));
  const std::vector<COLORREF> colours = BuildFormPalette(*form->GetDocInfo(), 0xABCDEF);
  // COLORREF puts red in the lowest byte, so the template's #FF0000 appears as 0x0000FF. The
  // background follows the five form colours, then come the picture's: the words 0201 0003 give
  // 0x030201, and 3456 0012 give 0x123456. Order counts in the comparison.
  const std::vector<COLORREF> kExpected = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,
                                           0xABCDEF, 0x030201, 0x060504, 0x123456};
  EXPECT_EQ(colours, kExpected);
}

}  // namespace
