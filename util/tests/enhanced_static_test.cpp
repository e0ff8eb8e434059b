/*
 * Checks labels whose text ends in a formatting code between double braces. The parser is tested
 * alone on plain strings, then real labels are put in a dialog, converted together by
 * SubclassStaticWindowsForEnhanced and grabbed as images. The label texts are set before that
 * call, which strips the codes and applies fonts. Alignment is judged from the columns the ink
 * reaches, so no reference picture is needed.
 */
#include "util/enhanced_static.h"
#include "util/tests/test_dialog.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
  const char* text;
  // When false, the parser must return no value, and the remaining members are not looked at.
  bool coded;
  const char* visible;
  std::optional<int> colour;
  std::optional<int> font;
};

TEST(EnhancedStatic, ReadsTheCodeAtTheEndOfTheText) {
  // Key case and spaces do not matter, and text after the closing braces is dropped from the
  // visible part. An unknown key or one without a value is skipped as long as another key can be
  // read; with none, as in "a{{x}}", or without closing braces, there is no code at all.
  const Case kCases[] = {
      {"Total{{F=5 S=1}}", true, "Total", 5, 1},
      {"Note{{S=10}}", true, "Note", std::nullopt, 10},
      {"a{{x}}", false, "", std::nullopt, std::nullopt},
      {"x{{F=5}}y", true, "x", 5, std::nullopt},
      {"{{F=5}}", true, "", 5, std::nullopt},
      {"x{{ f = 5 }}", true, "x", 5, std::nullopt},
      {"x{{F=17}}", true, "x", 17, std::nullopt},
      {"x{{S=12 q=3 F}}", true, "x", std::nullopt, 12},
      {"x{{F=5", false, "", std::nullopt, std::nullopt},
      {"plain", false, "", std::nullopt, std::nullopt},
  };
  for (const Case& c : kCases) {
    const std::optional<EnhancedStaticCode> code = ReadEnhancedStaticCode(c.text);
    ASSERT_EQ(code.has_value(), c.coded) << c.text;
    if (!code) continue;
    EXPECT_EQ(code->visibleText, c.visible) << c.text;
    EXPECT_EQ(code->colour, c.colour) << c.text;
    EXPECT_EQ(code->font, c.font) << c.text;
  }
}

// The first and last columns the text's ink reaches; the label's bottom row is bare.
std::pair<int, int> InkColumns(const QImage& image) {
  const QColor background = image.pixelColor(0, image.height() - 1);
  // The range starts out empty, so an image without ink gives its width and -1.
  int first = image.width();
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != background) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST(EnhancedStatic, PaintsInItsColourAndFontWithTheLabelsAlignment) {
  TestDialog dialog;
  auto* left = dialog.Add<QLabel>(1, QRect(0, 0, 300, 40));
  left->setText("Total{{F=5 S=1}}");
  auto* right = dialog.Add<QLabel>(2, QRect(0, 50, 300, 40));
  right->setText("Total{{F=14}}");
  right->setAlignment(Qt::AlignRight);
  auto* centred = dialog.Add<QLabel>(3, QRect(0, 100, 300, 40));
  centred->setText("Total{{F=14}}");
  centred->setAlignment(Qt::AlignHCenter);
  auto* underlined = dialog.Add<QLabel>(4, QRect(0, 150, 300, 40));
  underlined->setText("Note{{S=10}}");
  auto* symbols = dialog.Add<QLabel>(5, QRect(0, 200, 300, 40));
  symbols->setText("Tick{{S=8}}");
  auto* untouched = dialog.Add<QLabel>(6, QRect(0, 250, 300, 40));
  untouched->setText("a{{x}}");

  SubclassStaticWindowsForEnhanced(dialog.Handle());
  EXPECT_EQ(left->text(), "Total");
  EXPECT_EQ(left->font().family(), "Times New Roman");
  EXPECT_TRUE(left->font().bold());
  // The font is 12 points high, converted to pixels at 72 points to the inch: at 96 dpi that is 12
  // * 96 / 72 = 16.
  EXPECT_EQ(left->font().pixelSize(), 12 * left->logicalDpiY() / 72);
  EXPECT_TRUE(underlined->font().underline());
  EXPECT_EQ(symbols->font().family(), "WingDings");
  // Braces without a readable key are ordinary text and stay visible.
  EXPECT_EQ(untouched->text(), "a{{x}}");

  const QImage red = left->grab().toImage();
  EXPECT_LT(InkColumns(red).first, 3);
  // One pure red pixel is enough, since smoothing can blend the edges of the letters with the
  // background.
  bool redSeen = false;
  for (int y = 0; y < red.height(); ++y) {
    for (int x = 0; x < 40; ++x) redSeen = redSeen || red.pixelColor(x, y) == QColor(255, 0, 0);
  }
  EXPECT_TRUE(redSeen);
  const auto [rightFrom, rightTo] = InkColumns(right->grab().toImage());
  EXPECT_GE(rightTo, 295);
  const auto [centreFrom, centreTo] = InkColumns(centred->grab().toImage());
  // The label is 300 wide, so the middle of the ink should lie near column 150.
  EXPECT_NEAR((centreFrom + centreTo) / 2, 150, 3);
  // Both labels show the same text with the same code, so alignment may move the ink but not
  // change its width.
  EXPECT_EQ(rightTo - rightFrom, centreTo - centreFrom);
}

TEST(EnhancedStatic, LabelsAreDestroyedClean) {
  auto dialog = std::make_unique<TestDialog>();
  dialog->Add<QLabel>(1)->setText("Total{{F=5 S=1}}");
  SubclassStaticWindowsForEnhanced(dialog->Handle());
  dialog.reset();  // the sanitizers see the data block and its font go with the label
}

}  // namespace
