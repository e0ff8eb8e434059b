#pragma once
// The resource tables of loaded modules, one table of each kind per module, found by
// the module's handle. A module registers a table of its own kind when it is loaded
// and the table goes when it is unloaded (see string_table.h and bitmap_table.h).

#include "platform/win/module.h"
#include "platform/win/types.h"

#include <map>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

// Resource is a struct whose `id` names it within its module.
template <typename Resource>
class ModuleTables {
 public:
  // `kind` names the table in errors: "StringTable", "BitmapTable".
  explicit ModuleTables(const char* kind) : kind_(kind) {}

  // The table's module. Throws std::logic_error for a table outside every module and
  // for a second table of one module.
  HMODULE Add(std::span<const Resource> table) {
    const HMODULE module = ModuleFromAddress(table.data());
    if (module == nullptr) throw std::logic_error(kind_ + ": the table lies in no module");
    std::lock_guard guard(lock_);
    if (!byModule_.emplace(module, table).second) {
      throw std::logic_error(kind_ + ": the module has a table already");
    }
    return module;
  }

  void Remove(HMODULE module) {
    std::lock_guard guard(lock_);
    byModule_.erase(module);
  }

  // The resource `id` of the module (null: the program), or null.
  const Resource* Find(HMODULE module, UINT id) {
    if (module == nullptr) module = ProgramModule();
    std::lock_guard guard(lock_);
    auto table = byModule_.find(module);
    if (table == byModule_.end()) return nullptr;
    for (const Resource& resource : table->second) {
      if (resource.id == id) return &resource;
    }
    return nullptr;
  }

 private:
  const std::string kind_;
  // Libraries may be loaded and unloaded from any thread.
  std::mutex lock_;
  std::map<HMODULE, std::span<const Resource>> byModule_;
};
