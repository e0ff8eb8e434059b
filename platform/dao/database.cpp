#include "platform/dao/database.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/dao/recordset.h"
#include "platform/dao/statement.h"
#include "platform/files/followed_links.h"
#include "platform/text/encoding.h"

namespace {

// The professional product shares the file, kept with a rollback journal: a commit
// here waits until its readers are done, and a read here until its commit is. Wait as
// long as a person would bear a busy window; a lock held longer is reported. (The
// engine does not wait when a transaction that has read meets another writer as it
// starts to write: that would deadlock, so it is reported at once.)
constexpr int kLockWaitMilliseconds = 5000;

// One name serves every level: the engine pairs each release or rollback with the
// latest savepoint of the name.
constexpr char kSavepoint[] = "lomux_transaction";

}  // namespace

CDaoDatabase::~CDaoDatabase() { Close(); }

void CDaoDatabase::Open(const std::string& path) { OpenFile(path, SQLITE_OPEN_READWRITE); }

CDaoException DatabaseExists(const std::string& path) {
  return CDaoException(SQLITE_CANTOPEN, "Database already exists: " + path);
}

void CDaoDatabase::Create(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) throw DatabaseExists(path);
  OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void CDaoDatabase::OpenFile(const std::string& path, int flags) {
  if (IsOpen()) throw CDaoException(SQLITE_MISUSE, "The database is open already.");
  // SQLite would take an empty name for a private scratch database.
  if (path.empty()) throw CDaoException(SQLITE_CANTOPEN, "No database file named.");
  std::string file;
  if (const int refusal = ResolveLinksForWriting(path, file)) {
    throw CDaoException(SQLITE_PERM, std::strerror(refusal) + std::string(": ") + path);
  }
  sqlite3* raw = nullptr;
  int result = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(raw, sqlite3_close_v2);
  if (result != SQLITE_OK) {
    std::string reason = raw != nullptr ? AnsiFromUtf8(sqlite3_errmsg(raw)) : "out of memory";
    throw CDaoException(raw != nullptr ? sqlite3_extended_errcode(raw) : result,
                        reason + ": " + path);
  }
  // Set before the first read, so that opening waits out another program's commit too.
  sqlite3_busy_timeout(raw, kLockWaitMilliseconds);
  // SQLite reads the file only when first asked; ask now, so that a file that is
  // not a database fails here and not at the first record set.
  try {
    dao::Statement probe(raw, "SELECT count(*) FROM sqlite_master");
    probe.Step();
  } catch (const CDaoException& error) {
    throw CDaoException(error.ErrorCode(), error.Description() + ": " + path);
  }
  sqlite3_exec(raw, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  m_connection = connection.release();
}

void CDaoDatabase::Close() {
  while (!m_openSets.empty()) m_openSets.back()->Close();
  m_prepared.Clear();
  // A transaction still open is rolled back by the engine as the connection closes.
  sqlite3_close_v2(m_connection);
  m_connection = nullptr;
  m_transactionDepth = 0;
}

void CDaoDatabase::Execute(std::string_view sql) {
  sqlite3* connection = Connection();
  if (sqlite3_exec(connection, Utf8FromAnsi(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    dao::ThrowEngineError(connection);
  }
}

sqlite3* CDaoDatabase::Connection() const {
  if (!IsOpen()) throw CDaoException(SQLITE_MISUSE, "The database is not open.");
  return m_connection;
}

dao::StatementCache::Use CDaoDatabase::Prepared(std::string_view sql) {
  return m_prepared.Get(Connection(), sql);
}

void CDaoDatabase::Run(std::string_view sql) { Prepared(sql)->Step(); }

void CDaoDatabase::BeginTrans() {
  Run(std::string("SAVEPOINT ") + kSavepoint);
  ++m_transactionDepth;
}

void CDaoDatabase::CommitTrans() {
  if (m_transactionDepth == 0) throw CDaoException(SQLITE_MISUSE, "No transaction to commit.");
  if (sqlite3_get_autocommit(Connection()) != 0) {
    // The engine rolled everything back after a failure that the caller did not see.
    m_transactionDepth = 0;
    throw CDaoException(SQLITE_ABORT_ROLLBACK, "The transaction was rolled back.");
  }
  // A commit the engine cannot make yet (a lock, a full disk) leaves the transaction
  // open for the caller to roll back.
  Run(std::string("RELEASE ") + kSavepoint);
  --m_transactionDepth;
}

void CDaoDatabase::Rollback() {
  if (m_transactionDepth == 0) throw CDaoException(SQLITE_MISUSE, "No transaction to roll back.");
  const bool open = sqlite3_get_autocommit(Connection()) == 0;
  if (!open) {
    m_transactionDepth = 0;
  } else if (m_transactionDepth == 1) {
    m_transactionDepth = 0;
    Run("ROLLBACK");
  } else {
    --m_transactionDepth;
    Run(std::string("ROLLBACK TO ") + kSavepoint);
    Run(std::string("RELEASE ") + kSavepoint);
  }
}
