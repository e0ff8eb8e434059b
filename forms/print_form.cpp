// Printing a form: the print dialog, the copy and page loops, turned pages, and the
// mapping of each page onto the printer.

#include "forms/form_invisible.h"
#include "forms/page_painter.h"
#include "forms/render_print.h"
#include "platform/files/regular_file.h"
#include "platform/print/print_dialog.h"
#include "platform/print/printer_dc.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "util/error_text.h"
#include "util/file_contents.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

namespace {

constexpr const char* kPrintingError = "Form Printing Error";
constexpr UINT kMessageType = MB_TASKMODAL | MB_ICONEXCLAMATION;
// Every shape of a page is printed, wherever it lies.
constexpr RECT kWholePage{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

struct PrinterDeleter {
  void operator()(QPrinter* dc) const { DeleteDC(dc); }
};
using OwnedPrinter = std::unique_ptr<QPrinter, PrinterDeleter>;

void ShowPrintFailure(HWND owner, const std::string& reason) {
  const std::string text = "Failed to print due to the following reason: " + reason;
  MessageBoxA(owner, text.c_str(), kPrintingError, kMessageType);
}

// Why the last printer call failed: the print service's reason, else the system's, read
// before anything else can change it.
std::string FailureReason() {
  const int error = errno;
  const std::string service = PrintServiceReason();
  return service.empty() ? GetLastErrorString(error) : service;
}

void ShowDocumentStartFailure(HWND owner) {
  MessageBoxA(owner, FailureReason().c_str(), kPrintingError, kMessageType);
}

void ShowPageFailure(HWND owner) { ShowPrintFailure(owner, FailureReason()); }

// A PDF file is written as its document ends: a failure then is the file's, worded as
// every writer of files words it.
void ShowDocumentEndFailure(HWND owner, QPrinter* dc) {
  const int error = errno;
  const std::string reason = FailureReason();
  const std::string file = OutputFileOf(dc);
  ShowPrintFailure(owner, file.empty() ? reason
                                       : Gantry::internal::FileFailureText(
                                             "write", file, RegularFileErrorText(error)));
}

void SetOrientation(tagPDA& job, short orientation) {
  job.devMode.dmOrientation = orientation;
  ResetDCA(job.hDC, job.devMode);
}

}  // namespace

int CFormInvisible::PrintFormDialog(HWND owner, PRINTDLGA& printDialog, unsigned long flags) {
  const auto pages = static_cast<WORD>(GetNumPages());
  printDialog = PRINTDLGA{};
  printDialog.hwndOwner = owner;
  printDialog.Flags = static_cast<DWORD>(flags) | PD_NOSELECTION | PD_COLLATE;
  printDialog.nFromPage = 1;
  printDialog.nToPage = pages;
  printDialog.nMinPage = 1;
  printDialog.nMaxPage = pages;
  return PrintDlgA(&printDialog);
}

int CFormInvisible::PrintForm(HWND owner, PRINTDLGA* printDialog, bool inDocument) {
  const unsigned remembered = GetCurrentPage();
  PRINTDLGA job;
  OwnedPrinter owned;
  if (printDialog == nullptr) {
    if (!PrintFormDialog(owner, job, PD_RETURNDC)) return 0;
    owned.reset(job.hDC);
  } else {
    job = *printDialog;
    if (job.hDC == nullptr) {
      job.hDC = CreateDCA(job.devNames, job.devMode);
      // A printer that cannot be made is told as a document that cannot start.
      if (job.hDC == nullptr) {
        ShowDocumentStartFailure(owner);
        return 0;
      }
      owned.reset(job.hDC);
    }
  }
  const int printed = PrintPages(owner, job, inDocument);
  SetCurrentPage(remembered);
  return printed;
}

int CFormInvisible::PrintPages(HWND owner, PRINTDLGA& job, bool inDocument) {
  if (!OnPrePrintForm(job)) return 0;
  // A range reaching outside the form prints the pages it has.
  const unsigned first = std::max(job.nFromPage, WORD{1}) - 1u;
  const unsigned end = std::min<unsigned>(job.nToPage, GetNumPages());
  if (first >= end) return 0;
  // No copies asked for is taken as one.
  const unsigned copies = std::max(job.nCopies, WORD{1});
  const bool collate = (job.Flags & PD_COLLATE) != 0;
  const unsigned collatedCopies = collate ? copies : 1;
  unsigned shapes = 0;
  for (unsigned page = first; page < end; ++page) shapes += docInfo_->pages[page].shapes.GetSize();
  const unsigned total = shapes * collatedCopies;
  if (total == 0) return 0;
  unsigned long state = 0;
  if (!OnPrintProgress(owner, 0, total, state)) return 0;

  if (!inDocument) {
    const Gantry::CStr title = GetFormTitle();
    DOCINFOA info;
    info.lpszDocName = title;
    if (StartDocA(job.hDC, &info) <= 0) {
      ShowDocumentStartFailure(owner);
      return 0;
    }
  }
  for (unsigned copy = 0; copy < collatedCopies; ++copy) {
    for (unsigned page = first; page < end; ++page) {
      if (!PrintPageCopies(owner, job, page, collate ? 1 : copies)) {
        // Nothing of a broken job goes to the printer, even a job shared with others.
        AbortDoc(job.hDC);
        return 0;
      }
    }
    if (copy + 1 < collatedCopies) OnNewCopy();
  }
  OnPrintProgress(owner, total, total, state);
  if (!inDocument && EndDoc(job.hDC) <= 0) {
    ShowDocumentEndFailure(owner, job.hDC);
    return 0;
  }
  return 1;
}

bool CFormInvisible::PrintPageCopies(HWND owner, PRINTDLGA& job, unsigned page, unsigned copies) {
  CPage& printed = docInfo_->pages[page];
  const bool landscape = printed.orientation != 0;
  // The paper turns from the next page started.
  if (landscape) SetOrientation(job, DMORIENT_LANDSCAPE);
  bool succeeded = true;
  for (unsigned copy = 0; copy < copies && succeeded; ++copy) {
    OnPrintNewPage();
    if (StartPage(job.hDC) <= 0) {
      ShowPageFailure(owner);
      succeeded = false;
      break;
    }
    // Making the page current brings its box values.
    if (GetCurrentPage() == page) {
      OnSetPage();
    } else {
      SetCurrentPage(page);
    }
    {
      CRenderPrint context(*GetPagePainter(job.hDC), *docInfo_, printed, landscape,
                           GetPrinterMetrics(job.hDC));
      SetupPrintScaling(context, landscape, job.hDC);
      PaintPage(context, kWholePage);
    }
    EndPage(job.hDC);
  }
  if (landscape) SetOrientation(job, DMORIENT_PORTRAIT);
  return succeeded;
}

void CFormInvisible::SetupPrintScaling(CRenderPrint& context, int landscape, QPrinter* dc) {
  const CPage& page = context.Page();
  const PrintScaling scaling =
      ComputePrintScaling(GetPrinterMetrics(dc), GetPrintedPage(*docInfo_, landscape != 0),
                          POINT{page.canvasX, page.canvasY});
  constexpr int kUnitsPerInch = 254;
  context.SetMapping(QPoint(scaling.viewportOrigin.x, scaling.viewportOrigin.y),
                     QSize(kUnitsPerInch, kUnitsPerInch),
                     QSize(scaling.viewportExtent.cx, scaling.viewportExtent.cy));
}
