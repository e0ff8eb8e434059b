#pragma once
// Mouse cursors: the standard ones, and cursor resources a module carries in a cursor
// table beside its string and bitmap tables, registered when the module is loaded:
//   constexpr CursorResource kCursors[] = {{129, {7, 7}, 16, 16, kArrowArt}, ...};
//   const CursorTable kCursorTable(kCursors);
// A cursor's picture is text, one character a pixel, row by row: '#' black, 'o' white,
// anything else clear.

#include "platform/win/window.h"

#include <cstdint>
#include <span>

struct CursorResource {
  UINT id;
  POINT hotSpot;
  int width;
  int height;
  const char* art;  // width x height characters
};

class CursorTable {
 public:
  // Throws std::logic_error for a table outside every module and for a second table
  // of one module.
  explicit CursorTable(std::span<const CursorResource> cursors);
  ~CursorTable();
  CursorTable(const CursorTable&) = delete;
  CursorTable& operator=(const CursorTable&) = delete;

 private:
  HMODULE module_;
};

inline LPCSTR MAKEINTRESOURCEA(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(32514);

// A standard cursor (null instance) or the module's cursor resource, by number; null
// when there is none. Loading one cursor twice gives the same handle.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Shows the cursor over the window that has the mouse captured; gives the previous one.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor last set; null before any.
HCURSOR GetCursor();
