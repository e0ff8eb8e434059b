#include "platform/print/printer_dc.h"

#include "platform/print/pdf_file_output.h"
#include "platform/win/qt_text.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <map>
#include <memory>
#include <system_error>

namespace {

constexpr int SP_ERROR = -1;

struct Document {
  // Before the painter, so that the painter, ending as it goes, lets the gathering end.
  std::unique_ptr<PdfFileOutput> pdf;
  std::unique_ptr<QPainter> painter;
  bool pageOpen = false;
};

// The documents open on printers, by printer; a printer has at most one.
std::map<QPrinter*, Document>& Documents() {
  static std::map<QPrinter*, Document> documents;
  return documents;
}

Document* DocumentOf(QPrinter* dc) {
  auto found = Documents().find(dc);
  return found == Documents().end() ? nullptr : &found->second;
}

// A failure that left no reason of the system's still reads as one.
int Failed(int fallback) {
  if (errno == 0) errno = fallback;
  return SP_ERROR;
}

QPageLayout::Orientation OrientationOf(const DEVMODEA& mode) {
  return mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait;
}

// The printer opens its output as the first page starts; a PDF file gets its bytes only
// when the document ends whole.
bool BeginOutput(Document& document, QPrinter& dc) {
  const std::string file = OutputFileOf(&dc);
  if (file.empty()) return document.painter->begin(&dc);
  document.pdf = std::make_unique<PdfFileOutput>(file);
  return document.pdf->Begin(*document.painter, dc);
}

}  // namespace

void SetPrinterNames(QPrinter& printer, const DEVNAMES& names) {
  if (!names.output.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringFromPath(names.output));
  } else if (!names.device.empty()) {
    printer.setPrinterName(QStringFromAnsi(names.device));
  }
}

std::string OutputFileOf(const QPrinter* dc) {
  if (dc == nullptr || dc->outputFormat() != QPrinter::PdfFormat) return {};
  return PathFromQString(dc->outputFileName());
}

QPrinter* CreateDCA(const DEVNAMES& names, const DEVMODEA& mode) {
  const bool printerKnown =
      names.device.empty() || !QPrinterInfo::printerInfo(QStringFromAnsi(names.device)).isNull();
  if (names.output.empty() && !printerKnown) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  SetPrinterNames(*printer, names);
  if (!printer->isValid()) return nullptr;
  printer->setPageOrientation(OrientationOf(mode));
  return printer.release();
}

QPrinter* ResetDCA(QPrinter* dc, const DEVMODEA& mode) {
  if (dc == nullptr) return nullptr;
  dc->setPageOrientation(OrientationOf(mode));
  return dc;
}

BOOL DeleteDC(QPrinter* dc) {
  if (dc == nullptr) return FALSE;
  // Its painter must go before it does.
  if (DocumentOf(dc) != nullptr) AbortDoc(dc);
  delete dc;
  return TRUE;
}

int GetDeviceCaps(QPrinter* dc, int index) {
  if (dc == nullptr) return 0;
  const QPageLayout layout = dc->pageLayout();
  const int dpi = dc->resolution();
  const QRect paper = layout.fullRectPixels(dpi);
  const QRect printable = layout.paintRectPixels(dpi);
  const QRectF printableMillimetres = layout.paintRect(QPageLayout::Millimeter);
  switch (index) {
    case HORZSIZE:
      return qRound(printableMillimetres.width());
    case VERTSIZE:
      return qRound(printableMillimetres.height());
    case HORZRES:
      return printable.width();
    case VERTRES:
      return printable.height();
    case LOGPIXELSX:
      return dc->logicalDpiX();
    case LOGPIXELSY:
      return dc->logicalDpiY();
    case PHYSICALWIDTH:
      return paper.width();
    case PHYSICALHEIGHT:
      return paper.height();
    case PHYSICALOFFSETX:
      return printable.left() - paper.left();
    case PHYSICALOFFSETY:
      return printable.top() - paper.top();
    default:
      return 0;
  }
}

int StartDocA(QPrinter* dc, const DOCINFOA* info) {
  errno = 0;
  if (dc == nullptr || !dc->isValid() || DocumentOf(dc) != nullptr) return Failed(EINVAL);
  dc->setDocName(QStringFromAnsi(info != nullptr && info->lpszDocName ? info->lpszDocName : ""));
  Documents()[dc].painter = std::make_unique<QPainter>();
  return 1;
}

int StartPage(QPrinter* dc) {
  errno = 0;
  Document* document = DocumentOf(dc);
  if (document == nullptr || document->pageOpen) return Failed(EINVAL);
  QPainter& painter = *document->painter;
  const bool started = painter.isActive() ? dc->newPage() : BeginOutput(*document, *dc);
  if (!started) return Failed(EIO);
  document->pageOpen = true;
  return 1;
}

int EndPage(QPrinter* dc) {
  errno = 0;
  Document* document = DocumentOf(dc);
  if (document == nullptr || !document->pageOpen) return Failed(EINVAL);
  document->pageOpen = false;
  return 1;
}

int EndDoc(QPrinter* dc) {
  errno = 0;
  Document* document = DocumentOf(dc);
  if (document == nullptr) return Failed(EINVAL);
  const bool begun = document->painter->isActive();
  const bool ended = !begun || document->painter->end();
  std::error_code written;
  if (begun && ended && document->pdf) written = document->pdf->Commit();
  Documents().erase(dc);
  if (written) {
    errno = written.value();
    return SP_ERROR;
  }
  return ended ? 1 : Failed(EIO);
}

int AbortDoc(QPrinter* dc) {
  Document* document = DocumentOf(dc);
  if (document == nullptr) return SP_ERROR;
  // A PDF file is not touched: what was printed of it goes with the document.
  dc->abort();
  if (document->painter->isActive()) document->painter->end();
  Documents().erase(dc);
  return 1;
}

QPainter* GetPagePainter(QPrinter* dc) {
  Document* document = DocumentOf(dc);
  return document != nullptr && document->pageOpen ? document->painter.get() : nullptr;
}
