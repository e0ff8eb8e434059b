/*
 * Loads a message from the string table by error value and shows it.
 */
#include "util/std_error.h"

#include "platform/win/presenter.h"
#include "platform/win/string_table.h"
#include "util/gantry_strings.h"

void ShowError(StdError error) {
  // Ids sit one above the enum's values: kStdErrorBadDate (2) loads string 3.
  const UINT id = error == kStdErrorNone ? 0 : static_cast<UINT>(error) + 1;
  char text[256];
  const bool found = LoadStringA(Gantry::internal::GantryModule(), id, text, sizeof text) > 0;
  AfxMessageBox(found ? text : "Standard error string could not be found", MB_OK);
}
