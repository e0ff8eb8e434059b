#include "platform/win/string_table.h"

#include "platform/win/module.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

// Libraries may be loaded and unloaded from any thread.
struct Tables {
  std::mutex lock;
  std::map<HMODULE, std::span<const StringResource>> byModule;
};

Tables& AllTables() {
  static Tables tables;
  return tables;
}

}  // namespace

StringTable::StringTable(std::span<const StringResource> strings)
    : module_(ModuleFromAddress(strings.data())) {
  if (module_ == nullptr) throw std::logic_error("StringTable: the table lies in no module");
  Tables& tables = AllTables();
  std::lock_guard guard(tables.lock);
  if (!tables.byModule.emplace(module_, strings).second) {
    throw std::logic_error("StringTable: the module has a string table already");
  }
}

StringTable::~StringTable() {
  Tables& tables = AllTables();
  std::lock_guard guard(tables.lock);
  tables.byModule.erase(module_);
}

LPCSTR FindStringResource(HINSTANCE instance, UINT id) {
  if (instance == nullptr) instance = ProgramModule();
  Tables& tables = AllTables();
  std::lock_guard guard(tables.lock);
  auto table = tables.byModule.find(instance);
  if (table == tables.byModule.end()) return nullptr;
  for (const StringResource& string : table->second) {
    if (string.id == id) return string.text;
  }
  return nullptr;
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  const LPCSTR text = FindStringResource(instance, id);
  const std::size_t copied =
      text ? std::min(std::strlen(text), static_cast<std::size_t>(size) - 1) : 0;
  if (copied > 0) std::memcpy(buffer, text, copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
