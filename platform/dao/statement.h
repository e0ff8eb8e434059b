#pragma once
// A prepared SQLite statement that finalizes itself, and the translation of the
// engine's failures into CDaoException.

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

// Throws the connection's last error as a CDaoException.
[[noreturn]] void ThrowEngineError(sqlite3* connection);

class Statement {
 public:
  // The SQL is in the system's single-byte text; the engine gets it as UTF-8.
  Statement(sqlite3* connection, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while a row is ready; false when the statement is done.
  bool Step();
  // Makes the statement ready to run again, keeping its bindings.
  void Reset();
  // Column `column` (from 0) of the row Step made ready, as an integer; NULL reads 0.
  long long ColumnInteger(int column) const;
  sqlite3_stmt* Handle() const { return m_statement; }

 private:
  sqlite3* m_connection;
  sqlite3_stmt* m_statement = nullptr;
};

}  // namespace dao
