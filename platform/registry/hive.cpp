#include "platform/registry/hive.h"

#include "platform/files/followed_links.h"
#include "platform/registry/private_files.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/registry/registry_folder.h"
#include "platform/registry/registry_transaction.h"
#include "platform/registry/sqlite_statement.h"
#include "platform/text/encoding.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace registry {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for another process to finish a burst of writes; a lock held longer
// than this is reported as a failure rather than waited on for ever. It bounds all of a
// call's waits together: for the hive's mutex, for another process's lock, and for
// readers to leave before a commit.
constexpr std::chrono::milliseconds kLockWait{5000};

// Looks again every millisecond: a process writing in a loop frees the lock only for a
// moment between its commits, which SQLite's own waits, growing to 100 ms, keep
// missing until they give up.
int WaitForLock(void* deadline, int) {
  if (Clock::now() >= *static_cast<const Clock::time_point*>(deadline)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

// Keys and values take AUTOINCREMENT ids, which SQLite never reuses: a handle to a
// deleted key can then never come to mean a key created later, and the ids give the
// creation order. NOCASE folds ASCII letters only, as key and value names compare.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " UNIQUE(parent, name));"
    "CREATE TABLE IF NOT EXISTS key_values("
    " position INTEGER PRIMARY KEY AUTOINCREMENT,"
    " key INTEGER NOT NULL,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE(key, name));";

// A large write's journal is cut back to this, so that the room it keeps stays small.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=1048576";

// The ids of every key below ?1 (not ?1 itself). UNION keeps each id once, so a damaged
// file whose keys lie below themselves ends the walk instead of looping for ever.
constexpr std::string_view kKeysBelow =
    "WITH RECURSIVE below(id) AS ("
    " SELECT id FROM keys WHERE parent = ?1"
    " UNION SELECT keys.id FROM keys JOIN below ON keys.parent = below.id) ";

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct HiveFile {
  const char* fileName;
  std::timed_mutex mutex;
  Connection connection;
  Clock::time_point lockDeadline;  // of the call or commit under way, under `mutex`
};

constexpr HiveName kHives[] = {HiveName::ClassesRoot, HiveName::CurrentUser,
                               HiveName::LocalMachine, HiveName::Users};

HiveFile& FileOf(HiveName hive) {
  static HiveFile files[] = {{"classes_root.db", {}, {}, {}},
                             {"current_user.db", {}, {}, {}},
                             {"local_machine.db", {}, {}, {}},
                             {"users.db", {}, {}, {}}};
  return files[static_cast<int>(hive)];
}

// What this thread's RegistryTransaction holds: the mutex of each hive it has written
// to, kept from that first write to the outermost end, so that no other thread's call
// runs inside its transaction on the shared connection. A hive where the group has
// failed is held no more: its transaction is gone, and with it the group's writes there.
struct ThreadTransaction {
  int depth = 0;
  std::unique_lock<std::timed_mutex> held[std::size(kHives)];
  LONG failed[std::size(kHives)] = {};  // the failure that ended the group on each hive
};

ThreadTransaction& ThisThreadTransaction() {
  thread_local ThreadTransaction transaction;
  return transaction;
}

// Two threads whose transactions each hold a hive the other wants would wait for ever
// on the mutexes; a wait with a deadline ends as a lock held by another process does.
std::unique_lock<std::timed_mutex> LockHive(HiveFile& file, Clock::time_point deadline) {
  std::unique_lock<std::timed_mutex> lock(file.mutex, deadline);
  if (!lock.owns_lock()) throw RegistryError(ERROR_SHARING_VIOLATION);
  file.lockDeadline = deadline;
  return lock;
}

std::atomic<std::uint64_t> commitCount{0};

int CountCommit(void*) {
  commitCount.fetch_add(1, std::memory_order_relaxed);
  return 0;  // let the commit go ahead
}

bool InWriteAheadLog(sqlite3* db, LONG failure) {
  Statement query(db, "PRAGMA journal_mode", failure);
  return query.Step() && query.Text(0) == "wal";
}

Connection OpenHive(HiveFile& file, LONG failure) {
  // The hives hold tax references and filing dates: no other user of the machine may
  // read them, whatever the umask.
  const std::optional<std::filesystem::path> folder = RegistryFolder();
  OpenPrivateFolder(folder);
  // A link another user planted on the way is not followed (followed_links.h).
  std::string path;
  if (ResolveLinksForWriting((*folder / file.fileName).string(), path) != 0) {
    throw RegistryError(failure);
  }
  OpenPrivateHiveFiles(path);
  sqlite3* db = nullptr;
  int resultCode =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection(db);  // SQLite may hand back a handle even when opening failed
  if (resultCode != SQLITE_OK) throw RegistryError(failure);
  sqlite3_busy_handler(db, WaitForLock, &file.lockDeadline);
  // A rollback journal, not a write-ahead log: its readers make no file, so the registry
  // can still be read on a full disk. The journal is kept between writes, so that a
  // full disk refuses only a write that needs more room than one before it had. Other
  // processes read while one writes, and wait (see above) only while it commits. This
  // is also the first read of the file, so a file that is not a database fails here. A
  // hive kept in a write-ahead log by an earlier version changes over once no other
  // process has it open; until then it is read and written as it is. Any other hive
  // whose mode could not be set, under a lock held past the wait, is not opened: its
  // commits would delete the journal.
  if (sqlite3_exec(db, "PRAGMA journal_mode=PERSIST", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const LONG code = FailureCode(db, failure);
    if ((sqlite3_errcode(db) & 0xff) != SQLITE_BUSY || !InWriteAheadLog(db, failure)) {
      throw RegistryError(code);
    }
  }
  Execute(db, kJournalSizeLimit, failure);
  Execute(db, kSchema, failure);
  // Counted from here: making a new file's tables is no caller's work.
  sqlite3_commit_hook(db, CountCommit, nullptr);
  return connection;
}

// Names are single-byte texts inside; the file holds them as UTF-8 so that it reads
// well in any SQLite tool. Both conversions map every byte one to one.
void BindName(Statement& statement, int index, std::string_view name) {
  statement.BindText(index, Utf8FromAnsi(name));
}

std::string NameColumn(Statement& statement, int column) {
  return AnsiFromUtf8(statement.Text(column));
}

StoredValue ValueRow(Statement& statement) {
  return {NameColumn(statement, 0), static_cast<DWORD>(statement.Integer(1)), statement.Blob(2)};
}

}  // namespace

HiveSession::HiveSession(HiveName hive, Access access)
    : hive_(hive), failure_(access == Access::Read ? ERROR_CANTREAD : ERROR_CANTWRITE) {
  const Clock::time_point deadline = Clock::now() + kLockWait;
  const ThreadTransaction& shared = ThisThreadTransaction();
  const int index = static_cast<int>(hive);
  // A read on a hive the thread's transaction has not written to stays apart: joining
  // would have to turn a read into a write later, which fails once another process
  // has written in between.
  if (shared.depth > 0 && (access == Access::Write || shared.held[index].owns_lock() ||
                           shared.failed[index] != ERROR_SUCCESS)) {
    JoinThreadTransaction(deadline);
    return;
  }
  HiveFile& file = FileOf(hive);
  lock_ = LockHive(file, deadline);
  if (!file.connection) file.connection = OpenHive(file, failure_);
  db_ = file.connection.get();
  Execute(db_, access == Access::Read ? "BEGIN" : "BEGIN IMMEDIATE", failure_);
}

void HiveSession::JoinThreadTransaction(Clock::time_point deadline) {
  ThreadTransaction& shared = ThisThreadTransaction();
  const int index = static_cast<int>(hive_);
  // Once failed, the group stays failed here: a transaction begun again would commit
  // the group's later writes without its earlier ones.
  if (shared.failed[index] != ERROR_SUCCESS) throw RegistryError(shared.failed[index]);
  HiveFile& file = FileOf(hive_);
  std::unique_lock<std::timed_mutex>& held = shared.held[index];
  if (held.owns_lock()) {
    file.lockDeadline = deadline;
  } else {
    // The group's first call on this hive begins its transaction; a group that cannot
    // begin one here has failed here.
    try {
      std::unique_lock<std::timed_mutex> lock = LockHive(file, deadline);
      if (!file.connection) file.connection = OpenHive(file, failure_);
      Execute(file.connection.get(), "BEGIN IMMEDIATE", failure_);
      held = std::move(lock);
    } catch (const RegistryError& error) {
      shared.failed[index] = error.Code();
      throw;
    }
  }
  db_ = file.connection.get();
  Execute(db_, "SAVEPOINT registry_call", failure_);
  joined_ = true;
}

HiveSession::~HiveSession() {
  if (finished_) return;
  if (!joined_) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  // A full disk, an I/O error or a lock wait run out can make SQLite roll back the whole
  // transaction, not just this call's statement: the group has then failed on this hive,
  // with the failure this call gave. Else the call undoes its own changes only.
  if (sqlite3_get_autocommit(db_)) {
    ThreadTransaction& shared = ThisThreadTransaction();
    const int index = static_cast<int>(hive_);
    shared.failed[index] = FailureCode(db_, failure_);
    shared.held[index].unlock();
    return;
  }
  sqlite3_exec(db_, "ROLLBACK TO registry_call; RELEASE registry_call", nullptr, nullptr,
               nullptr);
}

void HiveSession::Commit() {
  Execute(db_, joined_ ? "RELEASE registry_call" : "COMMIT", failure_);
  finished_ = true;
}

bool HiveSession::KeyExists(KeyId key) {
  if (key == kRootKeyId) return true;
  Statement query(db_, "SELECT 1 FROM keys WHERE id = ?1", failure_);
  query.BindInteger(1, key);
  return query.Step();
}

std::optional<KeyId> HiveSession::FindChild(KeyId parent, std::string_view name) {
  Statement query(db_, "SELECT id FROM keys WHERE parent = ?1 AND name = ?2", failure_);
  query.BindInteger(1, parent);
  BindName(query, 2, name);
  if (!query.Step()) return std::nullopt;
  return query.Integer(0);
}

KeyId HiveSession::AddChild(KeyId parent, std::string_view name) {
  Statement insert(db_, "INSERT INTO keys(parent, name) VALUES(?1, ?2)", failure_);
  insert.BindInteger(1, parent);
  BindName(insert, 2, name);
  insert.Step();
  return sqlite3_last_insert_rowid(db_);
}

bool HiveSession::HasChildren(KeyId key) {
  Statement query(db_, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1", failure_);
  query.BindInteger(1, key);
  return query.Step();
}

std::optional<std::string> HiveSession::ChildNameAt(KeyId parent, DWORD index) {
  Statement query(db_, "SELECT name FROM keys WHERE parent = ?1 ORDER BY id LIMIT 1 OFFSET ?2",
                  failure_);
  query.BindInteger(1, parent);
  query.BindInteger(2, index);
  if (!query.Step()) return std::nullopt;
  return NameColumn(query, 0);
}

std::optional<StoredValue> HiveSession::FindValue(KeyId key, std::string_view name) {
  Statement query(db_, "SELECT name, type, data FROM key_values WHERE key = ?1 AND name = ?2",
                  failure_);
  query.BindInteger(1, key);
  BindName(query, 2, name);
  if (!query.Step()) return std::nullopt;
  return ValueRow(query);
}

void HiveSession::PutValue(KeyId key, std::string_view name, DWORD type, std::string_view data) {
  // An equal value is left alone: the transaction then changes no page, and its commit
  // writes and syncs nothing. (Even an upsert that changes no row would take the next
  // AUTOINCREMENT id and so write.)
  if (const std::optional<StoredValue> stored = FindValue(key, name);
      stored && stored->type == type && stored->data == data) {
    return;
  }
  Statement upsert(db_,
                   "INSERT INTO key_values(key, name, type, data) VALUES(?1, ?2, ?3, ?4)"
                   " ON CONFLICT(key, name)"
                   " DO UPDATE SET type = excluded.type, data = excluded.data",
                   failure_);
  upsert.BindInteger(1, key);
  BindName(upsert, 2, name);
  upsert.BindInteger(3, type);
  upsert.BindBlob(4, data);
  upsert.Step();
}

bool HiveSession::RemoveValue(KeyId key, std::string_view name) {
  Statement remove(db_, "DELETE FROM key_values WHERE key = ?1 AND name = ?2", failure_);
  remove.BindInteger(1, key);
  BindName(remove, 2, name);
  remove.Step();
  return sqlite3_changes(db_) > 0;
}

std::optional<StoredValue> HiveSession::ValueAt(KeyId key, DWORD index) {
  Statement query(db_,
                  "SELECT name, type, data FROM key_values WHERE key = ?1"
                  " ORDER BY position LIMIT 1 OFFSET ?2",
                  failure_);
  query.BindInteger(1, key);
  query.BindInteger(2, index);
  if (!query.Step()) return std::nullopt;
  return ValueRow(query);
}

void HiveSession::EmptyKey(KeyId key) {
  Statement removeValues(
      db_, std::string(kKeysBelow) + "DELETE FROM key_values WHERE key = ?1 OR key IN below",
      failure_);
  removeValues.BindInteger(1, key);
  removeValues.Step();
  Statement removeKeys(db_, std::string(kKeysBelow) + "DELETE FROM keys WHERE id IN below",
                       failure_);
  removeKeys.BindInteger(1, key);
  removeKeys.Step();
}

void HiveSession::RemoveLeafKey(KeyId key) {
  Statement removeValues(db_, "DELETE FROM key_values WHERE key = ?1", failure_);
  removeValues.BindInteger(1, key);
  removeValues.Step();
  Statement removeKey(db_, "DELETE FROM keys WHERE id = ?1", failure_);
  removeKey.BindInteger(1, key);
  removeKey.Step();
}

void CloseAllHives() {
  for (HiveName hive : kHives) {
    HiveFile& file = FileOf(hive);
    std::lock_guard<std::timed_mutex> lock(file.mutex);
    file.connection.reset();
  }
}

enum class GroupEnd { Commit, Abandon };

// Ends the group's transaction on a hive it holds; gives the commit's failure. A COMMIT
// that fails may leave the transaction open; ROLLBACK ends it, so the hive is never left
// locked.
LONG EndHeldHive(HiveFile& file, GroupEnd end) {
  sqlite3* db = file.connection.get();
  LONG result = ERROR_SUCCESS;
  if (end == GroupEnd::Commit) {
    file.lockDeadline = Clock::now() + kLockWait;
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return result;
    result = FailureCode(db, ERROR_CANTWRITE);
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return result;
}

// Ends the thread's group on every hive and lets them go; the next call starts afresh.
// Gives the first failure, that of a hive where the group had failed or of a commit.
LONG EndGroup(ThreadTransaction& shared, GroupEnd end) {
  LONG result = ERROR_SUCCESS;
  for (HiveName hive : kHives) {
    const int index = static_cast<int>(hive);
    LONG outcome = std::exchange(shared.failed[index], ERROR_SUCCESS);
    if (std::unique_lock<std::timed_mutex>& held = shared.held[index]; held.owns_lock()) {
      outcome = EndHeldHive(FileOf(hive), end);
      held.unlock();
    }
    if (result == ERROR_SUCCESS) result = outcome;
  }
  return result;
}

}  // namespace registry

RegistryTransaction::RegistryTransaction() { ++registry::ThisThreadTransaction().depth; }

RegistryTransaction::~RegistryTransaction() {
  registry::ThreadTransaction& shared = registry::ThisThreadTransaction();
  if (--shared.depth > 0) return;
  // Reached without Commit (an exception, an early return) or with writes made after
  // it: nothing is left to report a failure to.
  registry::EndGroup(shared, registry::GroupEnd::Commit);
}

LONG RegistryTransaction::Commit() {
  registry::ThreadTransaction& shared = registry::ThisThreadTransaction();
  if (shared.depth > 1) return ERROR_SUCCESS;
  return registry::EndGroup(shared, registry::GroupEnd::Commit);
}

void RegistryTransaction::Abandon() {
  registry::ThreadTransaction& shared = registry::ThisThreadTransaction();
  if (shared.depth > 1) return;
  registry::EndGroup(shared, registry::GroupEnd::Abandon);
}

std::uint64_t RegistryCommitCount() {
  return registry::commitCount.load(std::memory_order_relaxed);
}
