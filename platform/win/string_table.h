#pragma once
// String resources. A module (see module.h) carries one string table: a constant table
// of ids and texts that it registers when it is loaded, by a StringTable object at
// namespace scope, and that goes when it is unloaded:
//   constexpr StringResource kStrings[] = {{2, "You must enter some text."}, ...};
//   const StringTable kStringTable(kStrings);
// The table is filed under the module it lies in. String tables and bitmap tables
// (bitmap_table.h) are the only resources a module has here.

#include "platform/win/types.h"

#include <cstdint>
#include <span>

struct StringResource {
  UINT id;
  LPCSTR text;
};

// The resource type of string resources.
inline const LPCSTR RT_STRING = reinterpret_cast<LPCSTR>(std::uintptr_t{6});

class StringTable {
 public:
  // Throws std::logic_error for a table outside every module and for a second table
  // of one module.
  explicit StringTable(std::span<const StringResource> strings);
  ~StringTable();
  StringTable(const StringTable&) = delete;
  StringTable& operator=(const StringTable&) = delete;

  HMODULE Module() const { return module_; }

 private:
  HMODULE module_;
};

// The text of the string `id` of the module (null: the program), or null when it has
// none. The text lives as long as the module stays loaded.
LPCSTR FindStringResource(HINSTANCE instance, UINT id);

// Copies at most size - 1 characters of the string and a NUL; gives the characters
// copied. A missing string gives 0 and an empty text; a size below 1 copies nothing.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
