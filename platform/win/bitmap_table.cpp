/*
 * Keeps the bitmap tables of the loaded modules in one registry, which BitmapTable objects join
 * and leave and FindBitmapResource searches.
 */
#include "platform/win/bitmap_table.h"

#include "platform/win/module_tables.h"

namespace {

ModuleTables<BitmapResource>& AllTables() {
  // Built on first use, so BitmapTable objects at namespace scope can register during static
  // initialisation.
  static ModuleTables<BitmapResource> tables("BitmapTable");
  return tables;
}

}  // namespace

BitmapTable::BitmapTable(std::span<const BitmapResource> bitmaps)
    : module_(AllTables().Add(bitmaps)) {}

BitmapTable::~BitmapTable() { AllTables().Remove(module_); }

std::span<const BYTE> FindBitmapResource(HINSTANCE instance, UINT id) {
  const BitmapResource* bitmap = AllTables().Find(instance, id);
  return bitmap ? bitmap->file : std::span<const BYTE>();
}
