/*
 * Checks how text shapes are split into runs and lines, with made-up character widths so that
 * expected positions can be worked out by hand. The fixture swaps those metrics in before each
 * test and puts the previous ones back afterwards. Each test builds a form from template text,
 * passes its first page to LayOutTexts and compares the runs that come back.
 */
#include "forms/tests/rendering_support.h"
#include "forms/text_layout.h"

#include <string>
#include <vector>

namespace {

// Every character equally wide: a quarter of the height plain, 3/8 italic, half bold,
// 5/8 bold italic; the pitch is the height and a quarter. At 10 points (370 units) a
// plain character is 92 wide, a bold one 185, and lines are 462 apart.
class FixedWidthMetrics : public FontMetrics {
 public:
  bool FaceFound(const LOGFONTA&) override { return true; }
  FontMeasures Measure(const LOGFONTA&, FontStyle style, int height) override {
    FontMeasures measures;
    // Multiplying before dividing keeps truncation to one step: at 370, bold italic gives 370 * 5
    // / 8 = 231, so the character after one at 554 starts at 785.
    measures.widths.fill(height * (2 + style) / 8);
    measures.lineHeight = height;
    measures.pitch = height + height / 4;
    measures.baseline = height * 3 / 4;
    return measures;
  }
};

// The part of a CTextRun that the case table compares; Lay checks firstWidth itself, and the shape
// index is left to the other test.
struct LaidRun {
  int style;
  int start;
  int count;
  int x;
  int y;
  bool operator==(const LaidRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LaidRun& run) {
  return out << "{style " << run.style << ", start " << run.start << ", count " << run.count
             << ", at " << run.x << ", " << run.y << "}";
}

class TextLayout : public testing::Test {
 protected:
  TextLayout() : previous_(SetFontMetrics(&metrics_)) {}
  ~TextLayout() override { SetFontMetrics(previous_); }

  // The runs of one text shape `width` units wide, holding `text` after a plain code.
  std::vector<LaidRun> Lay(int width, const std::string& text) {
    auto form = BuildForm("<template><page><text left=\"0\" top=\"0\" right=\"" + std::to_string(width) +
                          "\" bottom=\"100\" size=\"10\">" + text + "</text></page></template>");
    CDocInfo& doc = *form->GetDocInfo();
    QImage image = PageImage(10, 10);
    QPainter painter(&image);
    CRenderContext context(painter, doc, doc.pages[0], 254, RenderTarget::Screen);
    const std::shared_ptr<CTextLayout> layout = LayOutTexts(context, doc.pages[0]);
    std::vector<LaidRun> runs;
    std::size_t widths = 0;
    for (const CTextRun& run : layout->runs) {
      runs.push_back({run.style, run.start, run.count, run.x, run.y});
      // Runs share one widths array without gaps, so each begins where the counts before it end.
      EXPECT_EQ(run.firstWidth, widths);
      widths += run.count;
    }
    EXPECT_EQ(layout->widths.size(), widths);
    return runs;
  }

 private:
  // Must stay declared before previous_, whose initialiser passes on its address, so that it is
  // already constructed by then.
  FixedWidthMetrics metrics_;
  FontMetrics* previous_;
};

// A text 47 units wide wraps at 503 font units: five plain characters fit, not six.
TEST_F(TextLayout, RunsFollowStylesLinesAndWords) {
  struct Case {
    const char* name;
    int width;
    std::string text;
    std::vector<LaidRun> runs;
  };
  // Index 0 is the leading plain code, so visible text starts at 1, and later codes take up an
  // index too. In the last case B ends at 368 and a bold C would reach 553, past 503, so B moves
  // down and C follows it at 92.
  const Case kCases[] = {
      {"styles", 1000, R"(AB<c code="2"/>CD<c code="1"/>E<c code="4"/>F)",
       {{0, 1, 2, 0, 0}, {2, 4, 2, 184, 0}, {3, 7, 1, 554, 0}, {0, 9, 1, 785, 0}}},
      {"a code that changes nothing", 1000, R"(AB<c code="4"/>C)", {{0, 1, 2, 0, 0}, {0, 4, 1, 184, 0}}},
      {"word wrap", 47, "AAA BBB", {{0, 1, 4, 0, 0}, {0, 5, 3, 0, 462}}},
      {"a long word breaks at the width", 47, "AAAAAAA", {{0, 1, 5, 0, 0}, {0, 6, 2, 0, 462}}},
      {"carriage return", 1000, "AB<c code=\"13\"/>\nCD<c code=\"13\"/>E",
       {{0, 1, 2, 0, 0}, {0, 5, 2, 0, 462}, {0, 8, 1, 0, 924}}},
      {"tabs add nothing", 1000, "A\tB", {{0, 1, 3, 0, 0}}},
      {"wider than the line", 4, "ABC", {{0, 1, 1, 0, 0}, {0, 2, 1, 0, 462}, {0, 3, 1, 0, 924}}},
      {"a word moved down keeps its styles", 47, R"(AA B<c code="2"/>CC)",
       {{0, 1, 3, 0, 0}, {0, 4, 1, 0, 462}, {2, 6, 2, 92, 462}}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Lay(c.width, c.text), c.runs) << c.name;
  }
}

TEST_F(TextLayout, TheFirstCodeSetsTheStyle) {
  auto form = BuildForm(R"(<template><page>
    <text left="0" top="0" right="1000" bottom="100" size="10" style="2">AB</text>
    <text left="0" top="200" right="1000" bottom="300" size="10" style="1">C</text>
    </page></template>)");
  CDocInfo& doc = *form->GetDocInfo();
  QImage image = PageImage(10, 10);
  QPainter painter(&image);
  CRenderContext context(painter, doc, doc.pages[0], 254, RenderTarget::Screen);
  const std::shared_ptr<CTextLayout> layout = LayOutTexts(context, doc.pages[0]);
  ASSERT_EQ(layout->runs.size(), 2u);
  EXPECT_EQ(layout->runs[0].style, StyleBold);
  EXPECT_EQ(layout->runs[0].shape, 0u);
  EXPECT_EQ(layout->widths[0], 185);
  // Each text starts again from plain: bold carried over from the first would give bold italic
  // here.
  EXPECT_EQ(layout->runs[1].style, StyleItalic);
  EXPECT_EQ(layout->runs[1].shape, 1u);
}

}  // namespace
