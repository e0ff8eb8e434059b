#pragma once
// A prepared SQLite statement that finalizes itself and turns every SQLite error into
// RegistryError with the code its owner chose (ERROR_CANTREAD or ERROR_CANTWRITE), or
// ERROR_DISK_FULL when the file system had no room, or ERROR_SHARING_VIOLATION when
// another connection held the file's lock past the lock wait.

#include "platform/win/types.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace registry {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, LONG failure);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, columns from 0, as in SQLite.
  void BindInteger(int index, std::int64_t number);
  void BindText(int index, std::string_view text);
  void BindBlob(int index, std::string_view bytes);

  // True while a row is available.
  bool Step();
  std::int64_t Integer(int column);
  std::string Text(int column);
  std::string Blob(int column);

 private:
  void Check(int resultCode);

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  LONG failure_;
};

// Runs SQL that returns no rows (transaction control, schema, pragmas).
void Execute(sqlite3* db, const char* sql, LONG failure);

// The code for the failure SQLite has just reported on `db`: ERROR_SHARING_VIOLATION
// when it gave up waiting for a lock, ERROR_DISK_FULL when the file system had no room
// to grow a file, else `failure`.
LONG FailureCode(sqlite3* db, LONG failure);

}  // namespace registry
