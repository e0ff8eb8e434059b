#pragma once
// CRenderContext, what painting one page needs: the device, how page units map onto
// it, the document and page, the focus and edit state of the window, and the font
// selected for texts. Shapes are drawn in page units (tenths of a millimetre) and
// texts in font units (1/2664 inch); the context switches the device between the two.

#include "forms/doc_info.h"
#include "forms/measuring_context.h"
#include "forms/shape.h"
#include "platform/win/types.h"

#include <QPoint>
#include <QRawFont>
#include <QSize>

class QPainter;

enum class RenderTarget { Screen, Paper };

class CRenderContext {
 public:
  // Page units per inch of the device: 254 draws the page at its real size. The
  // painter's state is restored when the context ends.
  CRenderContext(QPainter& painter, CDocInfo& doc, CPage& page, int unitsPerInch,
                 RenderTarget target);
  ~CRenderContext();
  CRenderContext(const CRenderContext&) = delete;
  CRenderContext& operator=(const CRenderContext&) = delete;

  QPainter& Painter() { return painter_; }
  CDocInfo& Doc() { return doc_; }
  CPage& Page() { return page_; }
  bool Printing() const { return target_ == RenderTarget::Paper; }

  // Page units per device pixel, across and down.
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }

  // Logical units of `windowExtent` span `viewportExtent` pixels, and the logical origin
  // lies at `viewportOrigin`. Made by the constructor with the scales and the origin at
  // the device's corner.
  void SetMapping(QPoint viewportOrigin, QSize windowExtent, QSize viewportExtent);
  QPoint ViewportOrigin() const { return viewportOrigin_; }
  // Logical units are page units, or font units.
  void UsePageExtents();
  void UseTextExtents();

  // The box with the window's focus (null for none) and whether its editor is open.
  const CShape* focusBox = nullptr;
  bool editing = false;

  // The colour of palette entry `index`; black for an index outside the palette.
  COLORREF PaletteColour(unsigned index) const;

  // Selects document font `index` (font 0 when there is no such font) at `height` font
  // units in style code `style`, and later the style alone.
  void SelectFont(int index, int height, int style);
  void SelectStyle(int style);
  // The selected font's measures, in font units.
  const CMeasuringContext& Measures() const { return measures_; }
  // Draws `count` characters with the cell of the first at (x, y) in font units, each
  // placed after the one before by its width, in the selected font and `colour`.
  void DrawCharacters(int x, int y, const char* text, int count, const int* widths,
                      COLORREF colour);

 protected:
  // For a device whose page units are not laid out at its own resolution.
  void SetScales(double scaleX, double scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
  }

 private:
  void Apply(QSize windowExtent);

  QPainter& painter_;
  CDocInfo& doc_;
  CPage& page_;
  RenderTarget target_;
  double scaleX_;
  double scaleY_;
  QPoint viewportOrigin_;
  QSize windowExtent_;
  QSize textExtent_;
  QSize viewportExtent_;
  CMeasuringContext measures_;
  // The drawing font of the selected font, height and style; made on first use.
  QRawFont font_;
  bool fontMade_ = false;
};
