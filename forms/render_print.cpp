/*
 * Fits the form's inner rectangle onto the part of the paper a printer can reach and hands the
 * render context the resulting scales. The page, turned if landscape, and the printer's measures
 * go through the same calculation once per axis, so across and down can get different scales.
 * Pixels and millimetres are first brought to page units, 254 to the inch, so that margins can be
 * compared. The constructor takes the metrics ready made and does not ask the printer itself.
 */
#include "forms/render_print.h"

#include "platform/print/printer_dc.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kUnitsPerInch = 254.0;

int Truncate(double value) { return static_cast<int>(std::trunc(value)); }

// One axis of the mapping, in page units where not said otherwise.
struct Axis {
  int dpi;
  int offset;          // pixels
  int physical;        // pixels
  int sizeMillimetres;
  int resolution;      // pixels
  int pageLength;
  int innerStart;
  int innerEnd;
  int canvas;
};

struct AxisScaling {
  int printable;
  int shift;
  double scale;
  int viewportExtent;
  int viewportOrigin;
};

int PixelsOf(int units, int dpi) { return Truncate(units * (1 / kUnitsPerInch) * dpi); }

AxisScaling ScaleAxis(const Axis& a) {
  const int unprintableStart = Truncate(a.offset / static_cast<double>(a.dpi) * kUnitsPerInch);
  const int unprintableEnd = Truncate(a.physical / static_cast<double>(a.dpi) * kUnitsPerInch) -
                             a.sizeMillimetres * 10 - unprintableStart;
  AxisScaling s{a.resolution, 0, 0, 0, 0};
  const int startMargin = a.innerStart;
  // Only the part of a margin beyond the printer's own unprintable strip costs printable pixels.
  // At 600 dpi an offset of 100 pixels is 42 units, so an inner start of 100 gives a shift of 58
  // and takes off 137 pixels.
  if (startMargin > unprintableStart) {
    s.printable -= PixelsOf(startMargin - unprintableStart, a.dpi);
    s.shift = startMargin - unprintableStart;
  }
  const int endMargin = a.pageLength - a.innerEnd;
  if (endMargin > unprintableEnd) s.printable -= PixelsOf(endMargin - unprintableEnd, a.dpi);

  const int inner = a.innerEnd - a.innerStart;
  if (inner <= 0 || s.printable <= 0) {
    // Nothing to stretch over, or nothing to stretch it onto: the printer's own scale.
    s.scale = kUnitsPerInch / a.dpi;
    s.viewportExtent = a.dpi;
  } else {
    const double printableInches = s.printable / static_cast<double>(a.dpi);
    const double innerInches = inner / kUnitsPerInch;
    // For example, 4800 printable pixels at 600 dpi are 8 inches; an inner length of 1016 units is
    // 4 inches, so the stretch is 2, the scale about 0.21, and 254 units span 1200 pixels.
    s.scale = (kUnitsPerInch / a.dpi) / (printableInches / innerInches);
    s.viewportExtent = Truncate(printableInches / innerInches * a.dpi);
  }
  // With a canvas offset of 0, the inner rectangle's start lands shift / scale pixels into the
  // printable area, or on its first pixel when shift is 0.
  s.viewportOrigin = Truncate((a.canvas - a.innerStart + s.shift) / s.scale);
  return s;
}

}  // namespace

PrinterMetrics GetPrinterMetrics(QPrinter* dc) {
  return {GetDeviceCaps(dc, LOGPIXELSX),      GetDeviceCaps(dc, LOGPIXELSY),
          GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY),
          GetDeviceCaps(dc, PHYSICALWIDTH),   GetDeviceCaps(dc, PHYSICALHEIGHT),
          GetDeviceCaps(dc, HORZSIZE),        GetDeviceCaps(dc, VERTSIZE),
          GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, VERTRES)};
}

PrintedPage GetPrintedPage(const CDocInfo& doc, bool landscape) {
  PrintedPage page{{doc.pageWidth, doc.pageHeight}, doc.inner};
  if (landscape) {
    std::swap(page.size.cx, page.size.cy);
    // Left and top stay put, so the portrait bottom margin becomes the landscape right margin.
    std::swap(page.inner.right, page.inner.bottom);
  }
  return page;
}

PrintScaling ComputePrintScaling(const PrinterMetrics& m, const PrintedPage& page, POINT canvas) {
  const AxisScaling x = ScaleAxis({m.dpiX, m.offsetX, m.physicalWidth, m.sizeX, m.resX,
                                   page.size.cx, page.inner.left, page.inner.right, canvas.x});
  const AxisScaling y = ScaleAxis({m.dpiY, m.offsetY, m.physicalHeight, m.sizeY, m.resY,
                                   page.size.cy, page.inner.top, page.inner.bottom, canvas.y});
  return {x.printable,       y.printable,      x.shift,
          y.shift,           x.scale,          y.scale,
          {x.viewportExtent, y.viewportExtent}, {x.viewportOrigin, y.viewportOrigin}};
}

CRenderPrint::CRenderPrint(QPainter& painter, CDocInfo& doc, CPage& page, bool landscape,
                           const PrinterMetrics& metrics)
    : CRenderContext(painter, doc, page, static_cast<int>(kUnitsPerInch), RenderTarget::Paper) {
  const POINT canvas{page.canvasX, page.canvasY};
  const PrintScaling scaling = ComputePrintScaling(metrics, GetPrintedPage(doc, landscape), canvas);
  // The base constructor has already set scales for 254 units per inch; the fitted ones must
  // replace them afterwards.
  SetScales(scaling.scaleX, scaling.scaleY);
}
