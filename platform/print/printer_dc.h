#pragma once
// A printer as a device: a QPrinter made from a printer's names and device mode, its
// measures, and the document printed on it. A document is started, its pages started
// and ended, and the document ended or aborted; it belongs to its printer, not to the
// caller that started it, so that several callers can add pages to one job. A document
// is ended or aborted before its printer goes, or the printer goes through DeleteDC.

#include "platform/win/types.h"

#include <string>

class QPainter;
class QPrinter;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// The part of a printer's device mode the program sets.
struct DEVMODEA {
  short dmOrientation = DMORIENT_PORTRAIT;
};

// Which printer, and where its output goes: an output that names a file prints to that
// file as PDF; an empty device is the system's default printer.
struct DEVNAMES {
  std::string device;
  std::string output;
};

// Points the printer at the named device or output file.
void SetPrinterNames(QPrinter& printer, const DEVNAMES& names);
// The PDF file a printer prints to; empty for a printer that prints on paper.
std::string OutputFileOf(const QPrinter* dc);
// A new printer, owned by the caller until DeleteDC; null when no such printer exists,
// PrintServiceReason telling why.
QPrinter* CreateDCA(const DEVNAMES& names, const DEVMODEA& mode);
// Applies the device mode to the pages started from now on.
QPrinter* ResetDCA(QPrinter* dc, const DEVMODEA& mode);
BOOL DeleteDC(QPrinter* dc);

// What GetDeviceCaps reports; sizes in millimetres, the rest in device pixels.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
// The printable area is the page less the printer's margins; 0 for another index.
int GetDeviceCaps(QPrinter* dc, int index);

struct DOCINFOA {
  int cbSize = sizeof(DOCINFOA);
  LPCSTR lpszDocName = nullptr;
};

// Each > 0 on success, <= 0 on failure with errno telling why, or PrintServiceReason.
// The printer opens its output when the first page starts, so that page is made with the
// device mode of its time. The output goes on when the document ends, whole or not at
// all: a PDF file is written, a file of that name staying as it was until then and after
// a failure; a printer's document goes to the print service as one job, which the
// service must take whole.
int StartDocA(QPrinter* dc, const DOCINFOA* info);
int StartPage(QPrinter* dc);
int EndPage(QPrinter* dc);
int EndDoc(QPrinter* dc);
// Ends a document at once, without finishing it; nothing of it reaches a PDF file.
int AbortDoc(QPrinter* dc);
// The painter of the page in progress; null between pages.
QPainter* GetPagePainter(QPrinter* dc);

// Why the last of these calls failed on the print service's word, worded for the user
// ("the printer 'Office' does not accept jobs"); empty when it failed for a reason of
// the system's, and then errno tells.
std::string PrintServiceReason();
