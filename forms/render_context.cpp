/*
 * Maps page units and finer font units onto a QPainter and draws text one glyph at a time.
 * SetMapping stores the window and viewport extents and works out the matching text extent;
 * UsePageExtents and UseTextExtents then switch between the two scales without changing the
 * origin. SelectFont and SelectStyle only record a choice, and DrawCharacters makes the font when
 * it is next needed. The painter's state is saved on construction and restored on destruction, so
 * the painter must outlive the context.
 */
#include "forms/render_context.h"

#include "forms/qt_font_metrics.h"
#include "platform/win/colors.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <vector>

namespace {

// Text is drawn in font units: 2,664 of them to an inch where the page has 254.
int TextExtent(int windowExtent) {
  // A page extent of 254 gives 266400 / 100 = 2664.
  return static_cast<int>(266400.0 / (25400.0 / windowExtent));
}

}  // namespace

CRenderContext::CRenderContext(QPainter& painter, CDocInfo& doc, CPage& page, int unitsPerInch,
                               RenderTarget target)
    : painter_(painter), doc_(doc), page_(page), target_(target) {
  painter_.save();
  const QPaintDevice* device = painter_.device();
  const int dpiX = device->logicalDpiX();
  const int dpiY = device->logicalDpiY();
  // Page units per device pixel: 254 units an inch at 96 dpi give about 2.65.
  scaleX_ = static_cast<double>(unitsPerInch) / dpiX;
  scaleY_ = static_cast<double>(unitsPerInch) / dpiY;
  SetMapping(QPoint(0, 0), QSize(unitsPerInch, unitsPerInch), QSize(dpiX, dpiY));
}

CRenderContext::~CRenderContext() { painter_.restore(); }

void CRenderContext::SetMapping(QPoint viewportOrigin, QSize windowExtent, QSize viewportExtent) {
  viewportOrigin_ = viewportOrigin;
  windowExtent_ = windowExtent;
  viewportExtent_ = viewportExtent;
  textExtent_ = QSize(TextExtent(windowExtent.width()), TextExtent(windowExtent.height()));
  UsePageExtents();
}

void CRenderContext::UsePageExtents() { Apply(windowExtent_); }

void CRenderContext::UseTextExtents() { Apply(textExtent_); }

void CRenderContext::Apply(QSize windowExtent) {
  // Replaces the old transform instead of adding to it, so switching units repeatedly does not
  // accumulate. At 96 dpi, 254 page units and 2664 font units both cover 96 pixels.
  painter_.setTransform(QTransform(
      static_cast<double>(viewportExtent_.width()) / windowExtent.width(), 0, 0,
      static_cast<double>(viewportExtent_.height()) / windowExtent.height(),
      viewportOrigin_.x(), viewportOrigin_.y()));
}

COLORREF CRenderContext::PaletteColour(unsigned index) const {
  return index < doc_.palette.GetSize() ? doc_.palette[index] : CDocInfo::kBlack;
}

void CRenderContext::SelectFont(int index, int height, int style) {
  measures_.SelectFont(doc_.fonts, index, height);
  measures_.SelectStyle(style);
  fontMade_ = false;
}

void CRenderContext::SelectStyle(int style) {
  measures_.SelectStyle(style);
  fontMade_ = false;
}

void CRenderContext::DrawCharacters(int x, int y, const char* text, int count,
                                    const int* widths, COLORREF colour) {
  const int index = measures_.GetSelectedFont();
  if (index < 0 || count <= 0) return;
  if (!fontMade_) {
    font_ = GetQtFontMetrics().DrawingFont(doc_.fonts[index].logFont, measures_.GetSelectedStyle(),
                                           measures_.GetSelectedHeight());
    fontMade_ = true;
  }
  if (!font_.isValid()) return;
  // Each character as its own glyph at the place its width gives: no shaping.
  std::u16string characters =
      GetQtFontMetrics().Characters(doc_.fonts[index].logFont, std::string_view(text, count));
  for (char16_t& c : characters) {
    // Control characters become spaces rather than being dropped, so glyphs, positions and widths
    // stay in step.
    if (c < 32) c = u' ';
  }
  const QList<quint32> glyphs =
      font_.glyphIndexesForString(QString::fromStdU16String(characters));
  QList<QPointF> positions;
  positions.reserve(count);
  // The y passed in is the top of the line, while Qt places glyphs by their baseline.
  const int baseline = y + measures_.GetBaseline();
  double at = x;
  for (int i = 0; i < count; ++i) {
    positions.append(QPointF(at, baseline));
    at += widths[i];
  }
  QGlyphRun run;
  run.setRawFont(font_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter_.setPen(QColorFromRef(colour));
  painter_.drawGlyphRun(QPointF(0, 0), run);
}
