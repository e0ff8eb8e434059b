#include "platform/print/printer_dc.h"

#include "platform/files/replace_file.h"
#include "platform/print/pdf_capture.h"
#include "platform/print/print_service.h"
#include "platform/win/qt_text.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace {

constexpr int SP_ERROR = -1;

struct Document {
  // Before the painter, so that the painter, ending as it goes, lets the gathering end.
  std::unique_ptr<PdfCapture> output;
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

std::string& ServiceReason() {
  thread_local std::string reason;
  return reason;
}

// Each call starts with no reason for a failure.
void BeginCall() {
  errno = 0;
  ServiceReason().clear();
}

// A failure that left no reason of the system's still reads as one.
int Failed(int fallback) {
  if (errno == 0) errno = fallback;
  return SP_ERROR;
}

int Failed(const std::error_code& error) {
  errno = error.value();
  return SP_ERROR;
}

// The print service's reason; errno says no more than that the output failed, for
// callers that read errno alone.
int Refused(std::string reason) {
  ServiceReason() = std::move(reason);
  errno = EIO;
  return SP_ERROR;
}

QPageLayout::Orientation OrientationOf(const DEVMODEA& mode) {
  return mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait;
}

// The printer opens its output as the first page starts; the output goes on only when
// the document ends whole.
bool BeginOutput(Document& document, QPrinter& dc) {
  document.output = std::make_unique<PdfCapture>();
  return document.output->Begin(*document.painter, dc);
}

// A document that ended whole goes into its PDF file, or to the print service as one job.
int Deliver(PdfCapture& output, QPrinter& dc) {
  if (const std::error_code read = output.End()) return Failed(read);
  const std::string file = OutputFileOf(&dc);
  if (!file.empty()) {
    const std::error_code written = ReplaceFile(file, output.Bytes());
    return written ? Failed(written) : 1;
  }
  std::string refused = SubmitPrintJob(dc, output.Bytes());
  return refused.empty() ? 1 : Refused(std::move(refused));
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
  BeginCall();
  const QString device = QStringFromAnsi(names.device);
  if (names.output.empty() && !device.isEmpty() && QPrinterInfo::printerInfo(device).isNull()) {
    Refused(MissingPrinterReason(device));
    return nullptr;
  }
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
  BeginCall();
  if (dc == nullptr || !dc->isValid() || DocumentOf(dc) != nullptr) return Failed(EINVAL);
  // Without a printer of the service's, Qt leaves one that prints to no file.
  if (OutputFileOf(dc).empty() && dc->printerName().isEmpty()) {
    return Refused(MissingPrinterReason({}));
  }
  dc->setDocName(QStringFromAnsi(info != nullptr && info->lpszDocName ? info->lpszDocName : ""));
  Documents()[dc].painter = std::make_unique<QPainter>();
  return 1;
}

int StartPage(QPrinter* dc) {
  BeginCall();
  Document* document = DocumentOf(dc);
  if (document == nullptr || document->pageOpen) return Failed(EINVAL);
  QPainter& painter = *document->painter;
  const bool started = painter.isActive() ? dc->newPage() : BeginOutput(*document, *dc);
  if (!started) return Failed(EIO);
  document->pageOpen = true;
  return 1;
}

int EndPage(QPrinter* dc) {
  BeginCall();
  Document* document = DocumentOf(dc);
  if (document == nullptr || !document->pageOpen) return Failed(EINVAL);
  document->pageOpen = false;
  return 1;
}

int EndDoc(QPrinter* dc) {
  BeginCall();
  Document* document = DocumentOf(dc);
  if (document == nullptr) return Failed(EINVAL);
  const bool begun = document->painter->isActive();
  const bool ended = !begun || document->painter->end();
  // A document of no page sends nothing.
  const int result = !ended ? Failed(EIO) : begun ? Deliver(*document->output, *dc) : 1;
  Documents().erase(dc);
  return result;
}

int AbortDoc(QPrinter* dc) {
  Document* document = DocumentOf(dc);
  if (document == nullptr) return SP_ERROR;
  // Neither a PDF file nor the print service gets anything: what was printed goes with the
  // document.
  dc->abort();
  if (document->painter->isActive()) document->painter->end();
  Documents().erase(dc);
  return 1;
}

QPainter* GetPagePainter(QPrinter* dc) {
  Document* document = DocumentOf(dc);
  return document != nullptr && document->pageOpen ? document->painter.get() : nullptr;
}

std::string PrintServiceReason() { return ServiceReason(); }
