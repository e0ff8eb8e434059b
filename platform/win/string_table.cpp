/*
 * Keeps one table of texts per module and looks texts up by module and id. LoadStringA gets its
 * text through FindStringResource, so both answer alike.
 */
#include "platform/win/string_table.h"

#include "platform/win/module_tables.h"

#include <algorithm>
#include <cstring>

namespace {

ModuleTables<StringResource>& AllTables() {
  // Built on first use, since StringTable objects at namespace scope may register before this
  // source's own globals are ready.
  static ModuleTables<StringResource> tables("StringTable");
  return tables;
}

}  // namespace

StringTable::StringTable(std::span<const StringResource> strings)
    : module_(AllTables().Add(strings)) {}

StringTable::~StringTable() { AllTables().Remove(module_); }

LPCSTR FindStringResource(HINSTANCE instance, UINT id) {
  const StringResource* string = AllTables().Find(instance, id);
  return string ? string->text : nullptr;
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  const LPCSTR text = FindStringResource(instance, id);
  const std::size_t copied =
      text ? std::min(std::strlen(text), static_cast<std::size_t>(size) - 1) : 0;
  if (copied > 0) std::memcpy(buffer, text, copied);
  // With size 4, "Hello" gives "Hel", the NUL and a result of 3.
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
