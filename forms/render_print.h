#pragma once
// Printing a page: the printer's measures, how the form's inner rectangle (the page
// less its margins) is laid over the printer's printable area, and CRenderPrint, the
// render context of a printed page.

#include "forms/render_context.h"
#include "platform/win/types.h"

class QPrinter;

// What the printer reports: pixels per inch, the printable area's offset on the paper,
// the paper's size, and the printable area in millimetres and in pixels.
struct PrinterMetrics {
  int dpiX;
  int dpiY;
  int offsetX;
  int offsetY;
  int physicalWidth;
  int physicalHeight;
  int sizeX;  // millimetres
  int sizeY;
  int resX;
  int resY;
};

PrinterMetrics GetPrinterMetrics(QPrinter* dc);

struct PrintScaling {
  // The printable area left once the margins beyond the printer's own are taken off,
  // in pixels; the margins beyond the printer's own, in page units.
  int printableWidth;
  int printableHeight;
  int shiftX;
  int shiftY;
  // Page units per pixel.
  double scaleX;
  double scaleY;
  // Pixels spanned by 254 page units, and where the page's origin falls.
  SIZE viewportExtent;
  POINT viewportOrigin;
};

// The geometry of a page as printed: the form's, turned for a landscape page.
struct PrintedPage {
  SIZE size;
  RECT inner;
};
PrintedPage GetPrintedPage(const CDocInfo& doc, bool landscape);

// Lays `page.inner` over the printable area. `canvas` is the page's canvas offset. An
// inner rectangle (or printable area) of no width or height is printed at the
// printer's own scale on that axis.
PrintScaling ComputePrintScaling(const PrinterMetrics& metrics, const PrintedPage& page,
                                 POINT canvas);

class CRenderPrint : public CRenderContext {
 public:
  // The painter paints a page of the printer that `metrics` describes.
  CRenderPrint(QPainter& painter, CDocInfo& doc, CPage& page, bool landscape,
               const PrinterMetrics& metrics);
};
