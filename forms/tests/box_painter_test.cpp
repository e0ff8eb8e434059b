/*
 * Builds small forms from XML, paints them into an image and checks the pixels that painting a box
 * leaves. A test picks the target, focus and editing state through PaintOnto's state argument,
 * then asks PagePixel, HasColour, Ink or InkColumns about areas given in the form's own
 * coordinates. Where the shape of a glyph matters, its ink is compared with that of another text
 * painted under known settings, so no reference pictures are needed. Tick colouring and font
 * metrics are settings shared between tests, so a test that changes one puts it back before it
 * ends.
 */
#include "forms/box_painter.h"
#include "forms/tests/rendering_support.h"
#include "platform/win/colors.h"

#include <string>
#include <utility>

namespace {

// QRgb holds alpha, red, green and blue from the high byte down, so an opaque colour needs the
// leading FF to equal a painted pixel.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// GetSysColor gives a COLORREF with red in the low byte, while QRgb has blue there. Without the
// conversion a comparison with a pixel would swap red and blue.
QRgb SystemColour(int index) { return QColorFromRef(GetSysColor(index)).rgb(); }

// Default font 1 (Arial) at 10 points; font 7 draws tick marks.
std::string Form(const std::string& shapes) {
  return R"(<template default-font="1" default-size="370" default-style="4"><page>)" + shapes +
         "</page></template>";
}

// The reference points into the form's own shape array, so it is good only while the form lives
// and the array is not resized. Tests also pass its address as the focus shape.
const CShape& Shape(DescribedForm& form, unsigned index) {
  return form.GetDocInfo()->pages[0].shapes[index];
}

const char kTextBox[] = R"(<box left="10" top="10" right="300" bottom="60" id="1"><value>123</value></box>)";
// The XML gives edges but QRect takes a width and a height: 300 - 10 = 290 and 60 - 10 = 50. One
// form unit is one pixel of the image here.
const QRect kTextBoxArea(10, 10, 290, 50);

// The fill needs three things at once: the screen as target, the box as focus and no open edit.
// Each of the other cases changes one of them. With an edit open the box paints neither fill nor
// text, while paper and an unfocused box keep the plain text.
TEST(BoxPainter, TheFocusBoxIsFilledOnScreenWhileNoEditIsOpen) {
  struct Case {
    const char* name;
    PaintState state;
    bool filled;
    bool text;
  };
  auto form = BuildForm(Form(kTextBox));
  const CShape* box = &Shape(*form, 0);
  const Case kCases[] = {
      {"screen", {RenderTarget::Screen, box, false}, true, true},
      {"paper", {RenderTarget::Paper, box, false}, false, true},
      {"editing", {RenderTarget::Screen, box, true}, false, false},
      {"no focus", {RenderTarget::Screen, nullptr, false}, false, true},
  };
  for (const Case& c : kCases) {
    QImage image = PageImage();
    PaintOnto(image, *form, c.state);
    // This point is two pixels in from the left and bottom edges, below the single line of text,
    // so it shows the fill and not a glyph.
    EXPECT_EQ(PagePixel(image, 12, 58) == SystemColour(COLOR_HIGHLIGHT), c.filled) << c.name;
    EXPECT_EQ(HasColour(image, kTextBoxArea, SystemColour(COLOR_HIGHLIGHTTEXT)), c.filled) << c.name;
    // Ink is whatever differs from the background passed in, so a filled box has to be measured
    // against the highlight colour; against grey the fill itself would count as text. A first
    // column below 0 means that no ink was found.
    EXPECT_EQ(InkColumns(image, kTextBoxArea, c.filled ? SystemColour(COLOR_HIGHLIGHT) : kGrey).first >= 0,
              c.text)
        << c.name;
  }
}

TEST(BoxPainter, AHighlightedBoxIsFramedOnScreenOnly) {
  auto form = BuildForm(Form(kTextBox));
  // The flag is set on the built form and not in the XML, and no focus is passed, so the highlight
  // colour found below can come only from this flag.
  form->GetDocInfo()->pages[0].shapes[0].highlighted = 1;
  QImage screen = PageImage();
  PaintOnto(screen, *form);
  // The three points lie one or two pixels inside the left, right and bottom edges. The fourth,
  // five pixels in from the left and bottom, is still grey, which tells a frame from a filled box.
  EXPECT_EQ(PagePixel(screen, 11, 35), SystemColour(COLOR_HIGHLIGHT));
  EXPECT_EQ(PagePixel(screen, 298, 35), SystemColour(COLOR_HIGHLIGHT));
  EXPECT_EQ(PagePixel(screen, 150, 58), SystemColour(COLOR_HIGHLIGHT));
  EXPECT_EQ(PagePixel(screen, 15, 55), kGrey) << "inside the frame";
  QImage paper = PageImage();
  PaintOnto(paper, *form, {RenderTarget::Paper});
  EXPECT_FALSE(HasColour(paper, kTextBoxArea, SystemColour(COLOR_HIGHLIGHT)));
}

TEST(BoxPainter, AnEditedValueIsRedOnScreenWithoutItsStar) {
  auto edited = BuildForm(Form(R"(<box left="10" top="10" right="300" bottom="60" id="1"><value>*123</value></box>)"));
  auto plain = BuildForm(Form(kTextBox));
  QImage screen = PageImage();
  PaintOnto(screen, *edited);
  EXPECT_TRUE(HasColour(screen, kTextBoxArea, kRed));
  EXPECT_FALSE(HasColour(screen, kTextBoxArea, kBlack));
  QImage paper = PageImage();
  PaintOnto(paper, *edited, {RenderTarget::Paper});
  EXPECT_FALSE(HasColour(paper, kTextBoxArea, kRed));
  QImage unedited = PageImage();
  PaintOnto(unedited, *plain, {RenderTarget::Paper});
  // Equal ink on paper shows that the star is left out there: "*123" has to look just like "123".
  // Both forms are painted for paper so that nothing but the stored value differs.
  EXPECT_EQ(Ink(paper, kTextBoxArea, kGrey), Ink(unedited, kTextBoxArea, kGrey));
}

TEST(BoxPainter, ARightJustifiedValueEndsAtTheRightEdge) {
  auto form = BuildForm(Form(R"(
    <box left="10" top="10" right="300" bottom="60" id="1" right-justify="1"><value>12</value></box>
    <box left="10" top="100" right="300" bottom="150" id="2" validation="4" right-justify="1"><value>12</value></box>
    <box left="10" top="200" right="300" bottom="250" id="3"><value>12</value></box>)"));
  QImage image = PageImage();
  PaintOnto(image, *form);
  // Both justified boxes end at 300, so the last ink has to fall in columns 290 to 299. The start
  // beyond 200 rules out a value that merely fills the box. The second box repeats the check with
  // validation 4.
  for (const int top : {10, 100}) {
    const auto [first, last] = InkColumns(image, QRect(10, top, 290, 50), kGrey);
    EXPECT_GT(first, 200) << top;
    EXPECT_GE(last, 290) << top;
    EXPECT_LT(last, 300) << top;
  }
  // Without right-justify the same value starts within ten pixels of the left edge and ends before
  // column 100, so the result above comes from the attribute and not from the default.
  const auto [first, last] = InkColumns(image, QRect(10, 200, 290, 50), kGrey);
  EXPECT_GE(first, 10);
  EXPECT_LT(first, 20);
  EXPECT_LT(last, 100);
}

TEST(BoxPainter, LinesEndAtACarriageReturnAndSkipALeadingStar) {
  // Two lines of Arial at 10 points fit in 110 units; the second holds only "2".
  auto form = BuildForm(Form(R"(
    <box left="10" top="10" right="300" bottom="120" id="1" validation="3"><value>1<c code="13"/>
*2</value></box>
    <box left="310" top="10" right="600" bottom="120" id="2" validation="3"><value>1</value></box>
    <box left="310" top="310" right="600" bottom="420" id="3" validation="3"><value>2</value></box>)"));
  QImage image = PageImage();
  PaintOnto(image, *form);
  // In whole numbers: 370 * 254 / 2664 gives 35, and 35 * 13 / 10 gives 45. The multiplications
  // come first, since dividing early would lose more to rounding.
  const int lineHeight = 37 * 10 * 254 / 2664 * 13 / 10;  // about a line and its leading
  // Rows 10 to 39 hold the first line only. They must match a box holding just "1", so neither the
  // carriage return nor the text after it may leave a mark there.
  EXPECT_EQ(Ink(image, QRect(10, 10, 290, 30), kGrey), Ink(image, QRect(310, 10, 290, 30), kGrey));
  // With a line height of 45 the strip starts at 10 + 22 + 20 = 52 and covers rows 52 to 91, low
  // enough to miss the digit of the first line.
  const QRect secondLine(10, 10 + lineHeight / 2 + 20, 290, 40);
  EXPECT_GE(InkColumns(image, secondLine, kGrey).first, 10);
  EXPECT_LT(InkColumns(image, secondLine, kGrey).second, 40) << "a star would widen the line";
}

// Each tick is compared with the letter drawn by a text shape in font 7 one inch to
// its right, or with nothing.
TEST(BoxPainter, TicksShowTheirMarkAndEditedTicksOnlyWhenAsked) {
  struct Case {
    unsigned validation;
    const char* value;
    bool redTicks;
    RenderTarget target;
    const char* mark;  // "" for none
    bool red;
  };
  const Case kCases[] = {
      {2, "X", false, RenderTarget::Screen, "X", false},
      {6, "X", false, RenderTarget::Screen, "Y", false},
      {6, "*X", false, RenderTarget::Screen, "Y", false},
      {6, "*X", true, RenderTarget::Screen, "Y", true},
      {6, "*X", true, RenderTarget::Paper, "Y", false},
      {2, "*", true, RenderTarget::Screen, "*", true},
      {2, "*", false, RenderTarget::Screen, "", false},
      {2, "*", true, RenderTarget::Paper, "", false},
      {2, "", true, RenderTarget::Screen, "", false},
  };
  for (const Case& c : kCases) {
    // Set anew for each case, because the setting lives outside the form and would otherwise carry
    // over from the case before.
    ShowEditedTicksInRed(c.redTicks);
    const std::string tick = "<box left=\"10\" top=\"10\" right=\"60\" bottom=\"60\" id=\"1\" validation=\"" +
                             std::to_string(c.validation) + "\"><value>" + c.value + "</value></box>";
    // The letter's left edge is 10 + 254 = 264, so moving the tick's area by 254 lands on the same
    // place relative to the letter. An empty mark makes an empty text, and the comparison then
    // demands a blank tick area.
    const std::string letter = std::string(R"(<text left="264" top="10" right="400" bottom="60" font="7" size="10">)") +
                               c.mark + "</text>";
    auto form = BuildForm(Form(tick + letter));
    QImage image = PageImage();
    PaintOnto(image, *form, {c.target});
    const QRect tickArea(10, 10, 50, 50);
    const std::string name = std::to_string(c.validation) + " " + c.value + (c.redTicks ? " red" : "");
    // Ink has to match even where the tick is red and the letter is not, so the colour gets a
    // check of its own on the next line.
    EXPECT_EQ(Ink(image, tickArea, kGrey), Ink(image, tickArea.translated(254, 0), kGrey)) << name;
    EXPECT_EQ(HasColour(image, tickArea, kRed), c.red) << name;
  }
  // Failed EXPECT checks do not leave the test, so this is reached even then and later tests start
  // with the setting off.
  ShowEditedTicksInRed(false);
}

// The tick-mark face's stand-in draws a cross for "X" and a tick for "Y": not the letters
// its family draws for a bold text in font 4 one inch to the right.
TEST(BoxPainter, TickMarksAreNotTheLettersOfTheirStandIn) {
  for (const RenderTarget target : {RenderTarget::Screen, RenderTarget::Paper}) {
    for (const auto& [validation, letter] : {std::pair{2, "X"}, std::pair{6, "Y"}}) {
      const std::string shapes =
          "<box left=\"10\" top=\"10\" right=\"60\" bottom=\"60\" id=\"1\" validation=\"" +
          std::to_string(validation) + "\"><value>X</value></box>" +
          R"(<text left="264" top="10" right="400" bottom="60" font="4" size="10" style="2">)" +
          letter + "</text>";
      auto form = BuildForm(Form(shapes));
      QImage image = PageImage();
      PaintOnto(image, *form, {target});
      const QRect tickArea(10, 10, 50, 50);
      const std::string name = std::to_string(validation) + (target == RenderTarget::Paper ? " paper" : "");
      // This has to hold for the next check to mean anything: a tick that was not drawn at all
      // would also differ from the letter.
      EXPECT_TRUE(HasColour(image, tickArea, kBlack)) << name;
      EXPECT_NE(Ink(image, tickArea, kGrey), Ink(image, tickArea.translated(254, 0), kGrey)) << name;
    }
  }
}

}  // namespace

namespace {

// Characters placed 100 font units (about 9.5 pixels) apart, "X" aside.
class NarrowMetrics : public FontMetrics {
 public:
  // A width of 0 for "X" or a line height of 0 stands for a font that lacks that measure.
  NarrowMetrics(int xWidth, int lineHeight) : xWidth_(xWidth), lineHeight_(lineHeight) {}
  bool FaceFound(const LOGFONTA&) override { return true; }
  FontMeasures Measure(const LOGFONTA&, FontStyle, int) override {
    FontMeasures measures;
    measures.widths.fill(100);
    // The table starts at kFirstCharacter, not at character 0, so the code has to be shifted
    // before it is used as an index.
    measures.widths['X' - FontMeasures::kFirstCharacter] = xWidth_;
    measures.lineHeight = measures.pitch = lineHeight_;
    measures.baseline = 250;
    return measures;
  }

 private:
  int xWidth_;
  int lineHeight_;
};

TEST(BoxPainter, FontsWithoutHeightOrWithoutAnXStillDrawTheirText) {
  struct Case {
    const char* name;
    int xWidth;
    int lineHeight;
    const char* value;
    int inkAfter;  // the text's ink reaches past this column, and the line's no further
    int inkBefore;
  };
  // In the second case ten characters about 9.5 pixels apart put the last one near column 10 + 9 *
  // 9.5 = 95, well beyond the box's right edge at 60. Ink ending between 90 and 120 therefore
  // means that the line was not broken.
  const Case kCases[] = {
      {"no line height: one line", 100, 0, R"(1<c code="13"/>22)", 15, 32},
      {"no X: lines unbroken", 0, 300, "1234567890", 90, 120},
  };
  for (const Case& c : kCases) {
    NarrowMetrics metrics(c.xWidth, c.lineHeight);
    // Installed before the form is built, so that building and painting both see these metrics.
    // The former ones go back before the checks, as this object dies at the end of each turn.
    FontMetrics* previous = SetFontMetrics(&metrics);
    auto form = BuildForm(Form(std::string(R"(<box left="10" top="10" right="60" bottom="200" id="1" validation="3"><value>)") +
                               c.value + "</value></box>"));
    // The form's own spacing is cleared as well, so that it cannot make up for a line height of 0.
    form->GetDocInfo()->lineSpacing = 0;
    QImage image = PageImage();
    PaintOnto(image, *form);
    SetFontMetrics(previous);
    // The area is wider than the box, so that text running past its right edge is counted too.
    const auto [first, last] = InkColumns(image, QRect(0, 0, 300, 300), kGrey);
    EXPECT_GE(first, 10) << c.name;
    EXPECT_GT(last, c.inkAfter) << c.name;
    EXPECT_LT(last, c.inkBefore) << c.name;
  }
}

}  // namespace

namespace {

// A form of one font and two colours: a tick takes font 0 for font 7, a text its font
// byte's font 0 too, and colours outside the palette are black.
TEST(BoxPainter, FontsAndColoursOutsideTheFormsListsFallBackToTheFirstFontAndBlack) {
  const std::string shapes = R"(
    <box left="10" top="10" right="60" bottom="60" id="1" validation="2" fore="9"><value>X</value></box>
    <text left="264" top="10" right="400" bottom="60" font="5" size="10" fore="200">X</text>
    <text left="518" top="10" right="700" bottom="60" font="0" size="10">X</text>)";
  // Form is not used here because the template needs a font list of its own, with a single entry.
  auto form = BuildForm(R"(<template default-size="370"><fonts><font face="Arial"/></fonts><page>)" +
                        shapes + "</page></template>");
  QImage image = PageImage();
  PaintOnto(image, *form);
  const QRect tick(10, 10, 50, 50);
  EXPECT_TRUE(HasColour(image, tick, kBlack));
  // The neighbours stand 254 and 508 to the right: one asks for font 5, which the list lacks, the
  // other for font 0 outright. Equal ink in all three places shows that they share one face.
  EXPECT_EQ(Ink(image, tick, kGrey), Ink(image, tick.translated(254, 0), kGrey));
  EXPECT_EQ(Ink(image, tick, kGrey), Ink(image, tick.translated(508, 0), kGrey));
}

}  // namespace
