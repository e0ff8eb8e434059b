/*
 * The tests paint a loaded form into an image and compare single pixels. The image is first filled
 * with a marker colour, so a pixel that still has it was not painted. Its resolution makes page
 * units and pixels equal, so the expected places are plain sums of the margin and the page size.
 * Each test swaps the fixture's filler for one that exposes the paint and palette calls before it
 * loads a template, because the painting helper casts the filler to that type.
 */
#include "forms/tests/form_filler_fixture.h"

#include <QImage>
#include <QPainter>

namespace {

// 254 dots an inch: at zoom 100 one page unit is one pixel.
constexpr int kDotsPerMetre = 10000;
constexpr int kCorner = 127;  // the canvas's margin, where the page begins
constexpr int kPageWidth = 2100;
constexpr int kPageHeight = 2970;
const QColor kMarker(1, 2, 3);

class DrawingFiller : public RecordingFiller {
 public:
  using CFormFiller::Draw;
  using CFormFiller::GetWindowsPalette;
};

class FormFillerDrawTest : public FormFillerTest {
 protected:
  // The image `Draw` paints within `clip`, over a marker colour.
  QImage Drawn(const RECT& clip) {
    // The 40 pixels beyond the page leave room for the shadow and the background past it.
    QImage image(kCorner + kPageWidth + 40, kCorner + kPageHeight + 40, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(kMarker);
    QPainter painter(&image);
    static_cast<DrawingFiller&>(*filler_).Draw(painter, &clip);
    painter.end();
    return image;
  }
};

TEST_F(FormFillerDrawTest, PaintsTheBackgroundThePageAndItsShadow) {
  filler_ = std::make_unique<DrawingFiller>();
  ASSERT_TRUE(Load("two_pages"));
  const QImage image = Drawn({0, 0, 4000, 4000});
  const int right = kCorner + kPageWidth;
  const int bottom = kCorner + kPageHeight;
  // The page ends before x = 2227. The right shadow is still black at 2231 and gone at 2232, and
  // it starts five pixels below the page's top, at y = 132.
  const struct {
    QPoint at;
    QColor colour;
    const char* what;
  } kPixels[] = {
      {{kCorner - 1, kCorner - 1}, Background(), "background above the corner"},
      {{kCorner, kCorner}, Qt::white, "the page's corner"},
      {{right - 1, bottom - 1}, Qt::white, "the page's last pixel"},
      {{right, kCorner + 4}, Background(), "beside the page before the shadow starts"},
      {{right + 4, kCorner + 5}, Qt::black, "the right shadow"},
      {{right + 5, kCorner + 5}, Background(), "past the right shadow"},
      {{kCorner + 4, bottom}, Background(), "below the page before the shadow starts"},
      {{kCorner + 5, bottom + 4}, Qt::black, "the bottom shadow"},
      {{right + 4, bottom + 4}, Qt::black, "the shadows' corner"},
      {{kCorner + 5, bottom + 5}, Background(), "below the bottom shadow"},
  };
  for (const auto& pixel : kPixels) {
    EXPECT_EQ(image.pixelColor(pixel.at), pixel.colour) << pixel.what;
  }
}

TEST_F(FormFillerDrawTest, ABackgroundClipChangesNoPagePixel) {
  filler_ = std::make_unique<DrawingFiller>();
  ASSERT_TRUE(Load("two_pages"));
  // The clip's right and bottom edges are exclusive: column 126 and row 399 are painted, column
  // 127 and row 400 are not.
  const QImage image = Drawn({0, 0, kCorner, 400});
  EXPECT_EQ(image.pixelColor(0, 0), Background());
  EXPECT_EQ(image.pixelColor(kCorner - 1, 399), Background());
  EXPECT_EQ(image.pixelColor(kCorner, 200), kMarker);
  EXPECT_EQ(image.pixelColor(kCorner - 1, 400), kMarker);
}

TEST_F(FormFillerDrawTest, AFormWithoutPagesIsBackgroundOnly) {
  filler_ = std::make_unique<DrawingFiller>();
  ASSERT_TRUE(Load("no_pages"));
  const QImage image = Drawn({0, 0, 300, 300});
  // This pixel would lie on the page if there were one.
  EXPECT_EQ(image.pixelColor(kCorner + 10, kCorner + 10), Background());
  EXPECT_EQ(image.pixelColor(300, 300), kMarker);
  EXPECT_TRUE(static_cast<DrawingFiller&>(*filler_).GetWindowsPalette().empty());
}

TEST_F(FormFillerDrawTest, ThePaletteHoldsTheFormsColoursThenTheBackground) {
  filler_ = std::make_unique<DrawingFiller>();
  ASSERT_TRUE(Load("two_pages"));
  const std::vector<COLORREF>& palette = static_cast<DrawingFiller&>(*filler_).GetWindowsPalette();
  ASSERT_FALSE(palette.empty());
  EXPECT_EQ(palette.back(), filler_->GetBackGroundColor());
}

}  // namespace
