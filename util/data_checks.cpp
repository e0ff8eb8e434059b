/*
 * Checks dialog items while the dialog's data is being saved. A failed check shows a message and
 * then fails the exchange, which does not return to the check. The item is prepared before that,
 * so the exchange already has it when it fails.
 */
#include "util/data_checks.h"

#include "platform/win/dialog_items.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "platform/win/string_table.h"
#include "util/dialog_functions.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void Trim(std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  text = text.substr(first, last - first);
}

[[noreturn]] void TellAndFail(CDataExchange* exchange, UINT messageId) {
  // A missing string still brings up a message box, with an empty text.
  const char* message = FindStringResource(nullptr, messageId);
  AfxMessageBox(message ? message : "", MB_OK);
  exchange->Fail();
}

}  // namespace

HWND PrepareCtrl(CDataExchange* exchange, int id) {
  HWND control = GetDlgItem(exchange->m_hDialog, id);
  return IsEditWindow(control) ? exchange->PrepareEditCtrl(id) : exchange->PrepareCtrl(id);
}

void DDV_NonEmptyText(CDataExchange* exchange, std::string& text, int id, UINT messageId) {
  // Comes before the save test, so the text is trimmed when the dialog is being filled as well.
  Trim(text);
  if (!exchange->m_bSaveAndValidate || !text.empty()) return;
  PrepareCtrl(exchange, id);
  TellAndFail(exchange, messageId);
}

void DDV_MaxChars(CDataExchange* exchange, int id, UINT messageId, int maximum) {
  if (!exchange->m_bSaveAndValidate) return;
  HWND control = PrepareCtrl(exchange, id);
  // Measures the text as it stands in the window, blanks at the ends included; exactly `maximum`
  // characters pass.
  if (static_cast<int>(GetWindowTextA(control).size()) > maximum) TellAndFail(exchange, messageId);
}
