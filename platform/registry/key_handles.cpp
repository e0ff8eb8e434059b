/*
 * Maps HKEY values to pairs of hive and key id through one process-wide table guarded by its
 * mutex. NewKeyHandle files an allocated object under its own address, ResolveKeyHandle looks that
 * address up, and CloseKeyHandle erases it. The predefined roots bypass the table.
 */
#include "platform/registry/key_handles.h"

#include "platform/registry/registry_error.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

struct HKEY__ {
  registry::KeyRef key;
  std::uint64_t generation;  // of the handle table when opened
};

namespace registry {

namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HKEY, std::unique_ptr<HKEY__>> open;
  std::uint64_t generation = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

std::optional<HiveName> PredefinedRoot(HKEY handle) {
  if (handle == HKEY_CLASSES_ROOT) return HiveName::ClassesRoot;
  if (handle == HKEY_CURRENT_USER) return HiveName::CurrentUser;
  if (handle == HKEY_LOCAL_MACHINE) return HiveName::LocalMachine;
  if (handle == HKEY_USERS) return HiveName::Users;
  return std::nullopt;
}

}  // namespace

HKEY NewKeyHandle(KeyRef key) {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto handle = std::make_unique<HKEY__>(HKEY__{key, table.generation});
  // Read before the move below, which leaves `handle` null.
  HKEY value = handle.get();
  table.open.emplace(value, std::move(handle));
  return value;
}

KeyRef ResolveKeyHandle(HKEY handle) {
  if (std::optional<HiveName> root = PredefinedRoot(handle)) return {*root, kRootKeyId};
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.open.find(handle);
  // An expired object stays allocated until closed, so its address cannot come back meanwhile as a
  // new key's handle.
  if (found == table.open.end() || found->second->generation != table.generation) {
    throw RegistryError(ERROR_INVALID_HANDLE);
  }
  return found->second->key;
}

void CloseKeyHandle(HKEY handle) {
  if (PredefinedRoot(handle)) return;
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  if (table.open.erase(handle) == 0) throw RegistryError(ERROR_INVALID_HANDLE);
}

void ExpireKeyHandles() {
  HandleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A handle made at generation 0 stops resolving once this reaches 1, but can still be closed.
  ++table.generation;
}

}  // namespace registry
