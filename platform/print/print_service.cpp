/*
 * Sends a finished PDF to CUPS as one job: connect, create the job with the printer's options,
 * start the document, write the bytes, finish. An empty string means that the service took the
 * job; any other is the reason it did not. Most reasons are read from CUPS's last error, which
 * later CUPS calls overwrite, so they have to be built before the next call.
 */
#include "platform/print/print_service.h"

#include "platform/win/qt_text.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

#include <cups/cups.h>

#include <memory>

namespace {

// Qt's key for the options its print dialog leaves for the print service, name and value
// in turn.
const auto kDialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
constexpr int kConnectTimeoutMilliseconds = 30000;
constexpr const char* kUnreachable = "the print service cannot be reached";

struct ConnectionCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionCloser>;

// The server, port and encryption are those of the CUPS client settings, and the 1 asks for a
// blocking connection. Null when none could be made within the limit.
Connection Connect() {
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                 1, kConnectTimeoutMilliseconds, nullptr));
}

QString Sides(const QPrinter& printer) {
  switch (printer.duplex()) {
    case QPrinter::DuplexNone:
      break;
    // Either way the sheet turns about the side of the page: the long edge in portrait, the short
    // one in landscape.
    case QPrinter::DuplexAuto:
      return printer.pageLayout().orientation() == QPageLayout::Portrait
                 ? QStringLiteral("two-sided-long-edge")
                 : QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexLongSide:
      return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
      return QStringLiteral("two-sided-short-edge");
  }
  return QStringLiteral("one-sided");
}

// The options a job carries: those Qt's own engine sends, so that a job prints as it did.
class JobOptions {
 public:
  explicit JobOptions(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    Add(QStringLiteral("media"), layout.pageSize().key());
    if (printer.copyCount() > 1) {
      Add(QStringLiteral("copies"), QString::number(printer.copyCount()));
      if (printer.collateCopies()) Add(QStringLiteral("Collate"), QStringLiteral("True"));
    }
    Add(QStringLiteral("sides"), Sides(printer));
    if (layout.orientation() == QPageLayout::Landscape) Add(QStringLiteral("landscape"), {});
    // Added last, because cupsAddOption replaces an option of the same name: what the dialog left
    // wins over the values above.
    const QStringList dialog = printer.printEngine()->property(kDialogOptions).toStringList();
    // A last name without a value is dropped: five entries give two pairs.
    for (qsizetype i = 0; i + 1 < dialog.size(); i += 2) Add(dialog[i], dialog[i + 1]);
  }
  // Copying is ruled out below because two objects would free the same array.
  ~JobOptions() { cupsFreeOptions(count_, options_); }
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  int Count() const { return count_; }
  cups_option_t* Options() const { return options_; }

 private:
  void Add(const QString& name, const QString& value) {
    // CUPS copies both strings, so the temporaries may end here. It can also move the array, so
    // the count and the pointer are updated together.
    count_ = cupsAddOption(name.toLocal8Bit().constData(), value.toLocal8Bit().constData(),
                           count_, &options_);
  }

  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

std::string InQuotes(const QString& printer) { return "'" + AnsiFromQString(printer) + "'"; }

std::string NoSuchPrinter(const QString& printer) {
  return printer.isEmpty() ? "there is no printer to print on"
                           : "there is no printer named " + InQuotes(printer);
}

// The service's last answer, as the reason the job did not go.
std::string Refusal(const QString& printer) {
  switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return "the printer " + InQuotes(printer) + " does not accept jobs";
    case IPP_STATUS_ERROR_NOT_FOUND:
      return NoSuchPrinter(printer);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return kUnreachable;
    default:
      return "the print service did not take the job for the printer " + InQuotes(printer) +
             ": " + AnsiFromQString(QString::fromUtf8(cupsLastErrorString()));
  }
}

}  // namespace

std::string MissingPrinterReason(const QString& printer) {
  // The connection serves only to tell the two reasons apart and closes again at once.
  return Connect() ? NoSuchPrinter(printer) : kUnreachable;
}

std::string SubmitPrintJob(const QPrinter& printer, const std::string& pdf) {
  // A printer's instance is a set of options kept with the client; the service knows the
  // queue alone.
  const QString queue = printer.printerName().section(u'/', 0, 0);
  // For "office/draft" the queue is "office". The byte arrays are named because the calls below
  // take pointers into them.
  const QByteArray name = queue.toLocal8Bit();
  const QByteArray title = printer.docName().toLocal8Bit();
  const Connection http = Connect();
  if (!http) return kUnreachable;
  const JobOptions options(printer);
  const int job = cupsCreateJob(http.get(), name.constData(), title.constData(), options.Count(),
                                options.Options());
  // Job number 0 means that none was created, so there is nothing to cancel.
  if (job == 0) return Refusal(queue);
  // The 1 marks the job's last document. A stage that fails stops those after it.
  const bool sent = cupsStartDocument(http.get(), name.constData(), job, title.constData(),
                                      CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
                    cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) ==
                        HTTP_STATUS_CONTINUE;
  // The answer to the document says whether the service has all of it.
  if (sent && cupsFinishDocument(http.get(), name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
    return {};
  }
  // Taken before the cancel, whose own outcome would replace the last error.
  const std::string reason = Refusal(queue);
  // Without this the unfinished job could stay in the queue. It uses a new connection because the
  // first may have stopped in the middle of the document; if none can be made, the first reason is
  // still returned.
  if (const Connection again = Connect()) cupsCancelJob2(again.get(), name.constData(), job, 0);
  return reason;
}
