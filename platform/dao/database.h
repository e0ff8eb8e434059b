#pragma once
// A database file, opened through SQLite. Record sets read and write through its
// connection; closing the database closes them first.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/dao_exception.h"
#include "platform/dao/statement_cache.h"
#include "platform/win/types.h"

struct sqlite3;
class CDaoRecordset;

class CDaoDatabase {
 public:
  CDaoDatabase() = default;
  ~CDaoDatabase();
  CDaoDatabase(const CDaoDatabase&) = delete;
  CDaoDatabase& operator=(const CDaoDatabase&) = delete;

  // Opens an existing database. Throws CDaoException when the file is missing,
  // cannot be read, is not a database, or a database is open already. A lock that
  // another connection holds is waited on for up to five seconds before an operation
  // fails.
  void Open(const std::string& path);
  // Makes a new, empty database and opens it; throws when the file exists.
  void Create(const std::string& path);
  void Close();
  BOOL IsOpen() const { return m_connection != nullptr; }

  // Runs SQL text (the system's single-byte text); throws on any failure.
  void Execute(std::string_view sql);

  // Transactions nest: an inner one commits into the one around it, and its rollback
  // undoes only what was done since it began. The outermost commit makes everything
  // durable at once. Rollback after the engine has rolled back by itself (a full disk,
  // an I/O error) only ends the transaction. Each throws CDaoException on failure.
  void BeginTrans();
  void CommitTrans();
  void Rollback();

  // The open connection; throws CDaoException when the database is closed.
  sqlite3* Connection() const;

  // One SQL statement (the system's single-byte text), prepared on the first use of its
  // text and kept until the database closes; throws CDaoException when the engine
  // refuses it. The use ends, and the statement is reset, when the result goes.
  dao::StatementCache::Use Prepared(std::string_view sql);
  // Drops the kept statements about a table that goes away, named as their SQL names it.
  void UnprepareAbout(std::string_view table) { m_prepared.ForgetMentioning(table); }

 private:
  friend class CDaoRecordset;

  void OpenFile(const std::string& path, int flags);
  void Run(std::string_view sql);

  sqlite3* m_connection = nullptr;
  std::vector<CDaoRecordset*> m_openSets;
  dao::StatementCache m_prepared;
  int m_transactionDepth = 0;
};

// What Create throws when `path` names a file already; for a caller that makes a
// database under another name and gives it `path` at the end.
CDaoException DatabaseExists(const std::string& path);
