/*
 * Carries the choices of a Win32-style print dialog to a QPrinter and back. They are set on a new
 * printer, the presenter lets the user change them there, and they are read back only on
 * confirmation, so a cancelled dialog leaves the caller's structure as it was.
 */
#include "platform/print/print_dialog.h"

#include "platform/win/presenter.h"
#include "platform/win/qt_text.h"

#include <QPageLayout>
#include <QPrinter>

#include <memory>

namespace {

void SetChoices(QPrinter& printer, const PRINTDLGA& dialog) {
  SetPrinterNames(printer, dialog.devNames);
  ResetDCA(&printer, dialog.devMode);
  printer.setFromTo(dialog.nFromPage, dialog.nToPage);
  printer.setPrintRange((dialog.Flags & PD_PAGENUMS) ? QPrinter::PageRange : QPrinter::AllPages);
  printer.setCopyCount(dialog.nCopies);
  printer.setCollateCopies((dialog.Flags & PD_COLLATE) != 0);
}

// Other bits pass through: clearing 0x10 in 0x12 leaves 0x02.
void SetFlag(DWORD& flags, DWORD flag, bool set) { flags = set ? flags | flag : flags & ~flag; }

void ReadChoices(QPrinter& printer, PRINTDLGA& dialog) {
  dialog.devNames.device = AnsiFromQString(printer.printerName());
  dialog.devNames.output = OutputFileOf(&printer);
  dialog.devMode.dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                                     ? DMORIENT_LANDSCAPE
                                     : DMORIENT_PORTRAIT;
  const bool range = printer.printRange() == QPrinter::PageRange;
  SetFlag(dialog.Flags, PD_PAGENUMS, range);
  SetFlag(dialog.Flags, PD_SELECTION, printer.printRange() == QPrinter::Selection);
  // Without a range, the caller's page numbers stay as they were passed in.
  if (range) {
    dialog.nFromPage = static_cast<WORD>(printer.fromPage());
    dialog.nToPage = static_cast<WORD>(printer.toPage());
  }
  // Has to be read before the printer's own count goes back to 1 below.
  dialog.nCopies = static_cast<WORD>(printer.copyCount());
  SetFlag(dialog.Flags, PD_COLLATE, printer.collateCopies());
  // The caller makes the copies.
  printer.setCopyCount(1);
}

}  // namespace

BOOL PrintDlgA(PRINTDLGA* dialog) {
  if (dialog == nullptr) return FALSE;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  SetChoices(*printer, *dialog);
  PrintDialogRequest request;
  request.owner = dialog->hwndOwner;
  request.printer = printer.get();
  request.minPage = dialog->nMinPage;
  request.maxPage = dialog->nMaxPage;
  // These flags forbid a choice, so it is offered when the bit is clear.
  request.pageNumbers = (dialog->Flags & PD_NOPAGENUMS) == 0;
  request.selection = (dialog->Flags & PD_NOSELECTION) == 0;
  if (!ChoosePrintSettings(request)) return FALSE;
  ReadChoices(*printer, *dialog);
  // From here the caller owns the printer; without PD_RETURNDC it is deleted on return and hDC is
  // left alone.
  if (dialog->Flags & PD_RETURNDC) dialog->hDC = printer.release();
  return TRUE;
}

bool AnswerPrintDialog(const std::optional<std::string>& answer, QPrinter& printer) {
  if (!answer) return false;
  if (*answer != "ok") SetPrinterNames(printer, DEVNAMES{"", *answer});
  return true;
}
