#include "forms/tests/test_form.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every character equally wide: a quarter of the height plain, 3/8 italic, half
// bold, 5/8 bold italic. Line height is the height, pitch a quarter more.
class FixedWidthMetrics : public FontMetrics {
 public:
  bool FaceFound(const LOGFONTA& font) override {
    ++calls;
    return std::strcmp(font.lfFaceName, "Missing Face") != 0;
  }
  FontMeasures Measure(const LOGFONTA&, FontStyle style, int height) override {
    ++calls;
    FontMeasures measures;
    measures.widths.fill(height * (2 + style) / 8);
    measures.lineHeight = height;
    measures.pitch = height + height / 4;
    measures.baseline = height * 3 / 4;
    return measures;
  }
  int calls = 0;
};

class Measuring : public ::testing::Test {
 protected:
  Measuring() : previous_(SetFontMetrics(&metrics_)) {}
  ~Measuring() override { SetFontMetrics(previous_); }

  FixedWidthMetrics metrics_;

 private:
  FontMetrics* previous_;
};

// Size 12 is measured at 4,656 font units: a plain character is 1,164 wide and a
// line 95 tenths of a millimetre high.
TEST_F(Measuring, TextSizeFollowsTheStyleCodes) {
  struct Case {
    const char* text;
    int style;
    LONG width;
  };
  const Case kCases[] = {
      {"AB", 4, 21},          // 2 x 1,164
      {"AB", 1, 31},          // the current style when the text opens with a character
      {"\x01" "AB", 4, 31},   // the first code sets italic: 2 x 1,746
      {"\x02" "AB", 4, 42},   // bold: 2 x 2,328
      {"\x01" "A\x02" "B", 4, 42},  // bold toggled onto italic: 1,746 + 2,910
      {"\x01" "A\x01" "B", 4, 26},  // italic toggled off: 1,746 + 1,164
      {"\x03" "A\x04" "B", 4, 36},  // bit 4 makes plain: 2,910 + 1,164
      {"", 4, 0},
  };
  TestForm form;
  for (const Case& c : kCases) {
    form.SetFont(0, 12, c.style);
    const SIZE size = form.GetTextSize(c.text, -1);
    EXPECT_EQ(size.cx, c.width) << c.text;
    EXPECT_EQ(size.cy, 95) << c.text;
  }
  EXPECT_EQ(form.GetTextSize("ABCD", 2).cx, 21);
  EXPECT_EQ(form.GetBaseline(), 332);  // 3,492 font units
}

TEST_F(Measuring, WordWrapBreaksAtTheLastSpaceOrMidWord) {
  struct Case {
    const char* text;
    int length;
    unsigned width;
    int style;
    int wrap;
  };
  // 30 tenths of a millimetre hold 3,140 of the measuring height's units: two
  // plain characters of 1,164.
  const Case kCases[] = {
      {"ab cd", -1, 30, 4, 2},  // no space before the limit: the characters taken
      {"a bcd", -1, 30, 4, 1},  // the last space
      {"ab", -1, 30, 4, 2},     // the text ends first
      {"abcdef", 2, 30, 4, 2},  // the length ends first
      {"ab", -1, 30, 1, 1},     // italic: one character of 1,746 fits
      {"\x02" "ab", -1, 30, 4, 2},  // bold code, then one character of 2,328
      {"a", -1, 0, 4, 0},
      {"", -1, 30, 4, 0},
  };
  TestForm form;
  form.GetTextSize("", 0);  // selects the current font at its measuring height
  for (const Case& c : kCases) {
    EXPECT_EQ(form.GetWordWrapCharacter(c.text, c.length, c.width, c.style), c.wrap)
        << c.text << " " << c.width;
  }
}

TEST_F(Measuring, TextHeightAddsALinePerBreak) {
  struct Case {
    const char* text;
    int width;
    int height;
  };
  const Case kCases[] = {
      {"aaa bbb", 100, 95},       // one line of 73
      {"aaa bbb ccc", 50, 285},   // broken after each word
      {"aaa", 0, 1},              // not one character fits
  };
  TestForm form;
  for (const Case& c : kCases) {
    EXPECT_EQ(form.GetTextHeight(c.text, -1, c.width), c.height) << c.text << " " << c.width;
  }
}

TEST_F(Measuring, AddTextAtAPointTakesTheMeasuredSize) {
  TestForm form;
  const SIZE size = form.AddText(10, 20, "AB", -1);
  EXPECT_EQ(size.cx, 21);
  EXPECT_EQ(size.cy, 95);
  RECT rect{};
  ASSERT_EQ(form.GetShapeRect(0, rect), 1);
  EXPECT_EQ(rect.right, 10 + 22);
  EXPECT_EQ(rect.bottom, 20 + 95);
}

// Default size 370 font units (10 points): "X" is 92 wide plain and 185 bold, a line
// 370 high and its pitch 462. A box 254 tenths of a millimetre square is 2,664
// font units each way.
TEST_F(Measuring, BoxCapacityInColumnsAndRows) {
  struct Case {
    const char* name;
    int defaultFont;
    int defaultStyle;
    int lineSpacing;
    short height;
    LONG columns;
    LONG rows;
  };
  const Case kCases[] = {
      {"font pitch", 0, 0, 0, 254, 28, 5},            // (2,664 - 370) / 462 + 1
      {"line spacing", 0, 0, 100, 254, 28, 3},        // spacing 1,048: 2,294 / 1,048 + 1
      {"stand-in font", 5, 0, 100, 254, 28, 5},       // font 0 stands in, with its own pitch
      {"bold", 0, 2, 0, 254, 14, 5},
      {"lower than a line", 0, 0, 0, 20, 28, 1},
  };
  for (const Case& c : kCases) {
    TestForm form;
    CDocInfo& doc = *form.GetDocInfo();
    doc.defaultFont = c.defaultFont;
    doc.defaultSize = 370;
    doc.defaultStyle = c.defaultStyle;
    doc.lineSpacing = c.lineSpacing;
    const unsigned shape = form.AddBox(0, 1, 0);
    form.Page(0).shapes[shape].left = 10;
    form.Page(0).shapes[shape].right = 264;
    form.Page(0).shapes[shape].bottom = c.height;
    CFormInvisible::CBoxDetails details{};
    ASSERT_EQ(form.GetBoxDetails(1, 0, details), 1);
    EXPECT_EQ(details.capacity.cx, c.columns) << c.name;
    EXPECT_EQ(details.capacity.cy, c.rows) << c.name;
    EXPECT_EQ(details.rect.left, 10) << c.name;
    EXPECT_EQ(details.rect.bottom, c.height) << c.name;
  }
}

TEST_F(Measuring, WithoutFontsABoxHoldsNoColumnsAndOneRow) {
  TestForm form;
  form.GetDocInfo()->defaultSize = 370;
  form.RemoveFonts();
  form.AddBox(0, 1, 0);
  SIZE capacity{-1, -1};
  SIZE cell{-1, -1};
  form.GetBoxDimensions(&form.Page(0).shapes[0], capacity, cell);
  EXPECT_EQ(capacity.cx, 0);
  EXPECT_EQ(capacity.cy, 1);
  EXPECT_EQ(cell.cx, 0);
  EXPECT_EQ(form.GetTextSize("AB", -1).cx, 0);
}

TEST_F(Measuring, FontsRecordWhetherTheirFaceWasFound) {
  TestForm form;
  const int missing = form.AddFont("Missing Face", 18, 0);
  form.AddCompatibilityFonts();
  const CDocInfo& doc = *form.GetDocInfo();
  ASSERT_EQ(doc.fonts.GetSize(), 12u);
  EXPECT_FALSE(doc.fonts[missing].faceFound);
  EXPECT_TRUE(doc.fonts[0].faceFound);
  EXPECT_STREQ(doc.fonts[11].logFont.lfFaceName, "Z: 3 of 9 BarCode");
  EXPECT_EQ(doc.fonts[9].logFont.lfCharSet, 2);

  form.ReplaceFont(missing, "Arial", -444, 700, true);
  const LOGFONTA& replaced = doc.fonts[missing].logFont;
  EXPECT_TRUE(doc.fonts[missing].faceFound);
  EXPECT_EQ(replaced.lfHeight, -444);
  EXPECT_EQ(replaced.lfWeight, 700);
  EXPECT_EQ(replaced.lfItalic, 1);
  EXPECT_EQ(replaced.lfCharSet, 1);
  EXPECT_EQ(replaced.lfOutPrecision, 4);
  EXPECT_EQ(replaced.lfPitchAndFamily, 0);
}

TEST_F(Measuring, DataOnlyFormsNeverMeasureNorNeedAnApplication) {
  TestForm form(CFormInvisible::DataOnly);
  form.GetDocInfo()->defaultSize = 370;
  form.AddFont("Times New Roman", 18, 0);
  form.AddBox(0, 1, 0);
  CFormInvisible::CBoxDetails details{};
  unsigned long cursor = 0;
  while (form.EnumBoxDetails(cursor, details)) {
  }
  const SIZE size = form.GetTextSize("AB", -1);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  EXPECT_EQ(form.GetTextHeight("AB", -1, 10), 0);
  EXPECT_EQ(form.GetWordWrapCharacter("AB", -1, 0, 4), 0);
  EXPECT_EQ(form.GetBaseline(), 0);
  SIZE capacity{-1, -1};
  SIZE cell{-1, -1};
  form.GetBoxDimensions(&form.Page(0).shapes[0], capacity, cell);
  EXPECT_EQ(capacity.cy, 0);
  EXPECT_EQ(metrics_.calls, 0);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
