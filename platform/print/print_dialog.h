#pragma once
// The print dialog: which printer, which pages, how many copies, collated or not.

#include "platform/print/printer_dc.h"
#include "platform/win/types.h"

#include <optional>
#include <string>

class QPrinter;

constexpr DWORD PD_ALLPAGES = 0x0;
constexpr DWORD PD_SELECTION = 0x1;
constexpr DWORD PD_PAGENUMS = 0x2;
constexpr DWORD PD_NOSELECTION = 0x4;
constexpr DWORD PD_NOPAGENUMS = 0x8;
constexpr DWORD PD_COLLATE = 0x10;
constexpr DWORD PD_RETURNDC = 0x100;

typedef struct tagPDA {
  HWND hwndOwner = nullptr;
  DEVMODEA devMode;
  DEVNAMES devNames;
  // The printer to print on; with PD_RETURNDC the dialog makes one, the caller's to delete.
  QPrinter* hDC = nullptr;
  DWORD Flags = 0;
  WORD nFromPage = 0;  // from 1
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 1;
} PRINTDLGA;

// Asks through the presenter; non-zero when the user confirmed. The dialog's answers
// are written back: the printer's names and orientation, the pages (PD_PAGENUMS when a
// range was chosen), the copies and PD_COLLATE. The copies are the caller's to make:
// a printer made here prints each page once.
BOOL PrintDlgA(PRINTDLGA* dialog);

// A scripted answer to the dialog: none or "cancel" cancels it, "ok" confirms it as it
// stands, and a path confirms it printing to that file as PDF. True when confirmed.
bool AnswerPrintDialog(const std::optional<std::string>& answer, QPrinter& printer);
