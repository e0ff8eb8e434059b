/*
 * Reads and writes the style and the user value in a window's record. The setter fetches the old
 * value through the getter before it overwrites it.
 */
#include "platform/win/window_long.h"

#include "platform/win/window_table.h"

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWLP_USERDATA: return record->userData;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return 0;
  const LONG_PTR previous = GetWindowLongPtrA(window, index);
  switch (index) {
    // The record alone changes, not the widget's flags; SetParent and the window text functions
    // use the new style from their next call.
    case GWL_STYLE: record->style = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: record->userData = value; break;
    default: return 0;
  }
  return previous;
}
