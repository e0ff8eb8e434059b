#pragma once
// The store behind the four root keys: one SQLite file per hive holding the key tree
// (id, parent, name) and the values (key, name, type, bytes). Names are compared
// without regard to ASCII case. Every call works inside one transaction on the
// database itself, or inside the one a RegistryTransaction keeps open on this thread,
// so another process's writes are seen at once and nothing is kept in memory between
// calls.

#include "platform/win/types.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace registry {

using KeyId = std::int64_t;
// The hive's top key: it has no row of its own and can never be deleted.
constexpr KeyId kRootKeyId = 0;

enum class HiveName { ClassesRoot, CurrentUser, LocalMachine, Users };

// A read sees one consistent state; a write holds the database's write lock from its
// start, so two processes' writes queue up instead of failing.
enum class Access { Read, Write };

struct StoredValue {
  std::string name;
  DWORD type = 0;
  std::string data;  // raw bytes
};

// One transaction on one hive, holding the hive's mutex from construction to
// destruction. Rolls back unless committed. A registry folder or hive file that may not
// be used throws RegistryError with ERROR_CANTOPEN; database failures throw it with
// ERROR_CANTREAD or ERROR_CANTWRITE, after the access asked for; a wait for the
// mutex or the file's lock that outlasts the lock wait throws it with
// ERROR_SHARING_VIOLATION, whatever the access. Inside a RegistryTransaction
// a write, or any call on a hive that transaction already holds or has failed on, is a
// savepoint in the thread's transaction instead: committing releases it into that
// transaction, and rolling back undoes this session's changes only, unless the failure
// ended the thread's transaction on the hive, which fails the group there.
class HiveSession {
 public:
  HiveSession(HiveName hive, Access access);
  ~HiveSession();
  HiveSession(const HiveSession&) = delete;
  HiveSession& operator=(const HiveSession&) = delete;

  void Commit();

  bool KeyExists(KeyId key);
  // Looks `name` up among the direct children of `parent` only.
  std::optional<KeyId> FindChild(KeyId parent, std::string_view name);
  KeyId AddChild(KeyId parent, std::string_view name);
  bool HasChildren(KeyId key);
  // Children in creation order; empty past the last one.
  std::optional<std::string> ChildNameAt(KeyId parent, DWORD index);

  std::optional<StoredValue> FindValue(KeyId key, std::string_view name);
  // Replaces an existing value in place, keeping its name's case and its position.
  void PutValue(KeyId key, std::string_view name, DWORD type, std::string_view data);
  bool RemoveValue(KeyId key, std::string_view name);
  // Values in creation order; empty past the last one.
  std::optional<StoredValue> ValueAt(KeyId key, DWORD index);

  // Removes the values and every key below `key`, leaving `key` itself.
  void EmptyKey(KeyId key);
  // Removes a key that has no children, with its values.
  void RemoveLeafKey(KeyId key);

 private:
  void JoinThreadTransaction(std::chrono::steady_clock::time_point deadline);

  HiveName hive_;
  std::unique_lock<std::timed_mutex> lock_;  // not held when joined to the thread's transaction
  sqlite3* db_ = nullptr;
  LONG failure_;
  bool joined_ = false;
  bool finished_ = false;
};

// Closes every hive's connection; the next session opens its file afresh.
void CloseAllHives();

}  // namespace registry
