#pragma once
// Bitmap resources. A module may carry one bitmap table beside its string table: a
// constant table of ids and the bytes of BMP files, registered when the module is
// loaded by a BitmapTable object at namespace scope, and gone when it is unloaded:
//   constexpr BYTE kToolbar[] = {'B', 'M', ...};
//   constexpr BitmapResource kBitmaps[] = {{101, kToolbar}};
//   const BitmapTable kBitmapTable(kBitmaps);

#include "platform/win/types.h"

#include <span>

struct BitmapResource {
  UINT id;
  std::span<const BYTE> file;
};

class BitmapTable {
 public:
  // Throws std::logic_error for a table outside every module and for a second table
  // of one module.
  explicit BitmapTable(std::span<const BitmapResource> bitmaps);
  ~BitmapTable();
  BitmapTable(const BitmapTable&) = delete;
  BitmapTable& operator=(const BitmapTable&) = delete;

  HMODULE Module() const { return module_; }

 private:
  HMODULE module_;
};

// The BMP file of the bitmap `id` of the module (null: the program); empty when it
// has none. The bytes live as long as the module stays loaded.
std::span<const BYTE> FindBitmapResource(HINSTANCE instance, UINT id);
