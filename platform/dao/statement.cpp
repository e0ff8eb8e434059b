/*
 * Runs one SQLite statement from prepare to finalize, converting SQL text to UTF-8 on the way in
 * and error text back on the way out.
 */
#include "platform/dao/statement.h"

#include <sqlite3.h>

#include <string>

#include "platform/dao/dao_exception.h"
#include "platform/text/encoding.h"

namespace dao {

void ThrowEngineError(sqlite3* connection) {
  throw CDaoException(sqlite3_extended_errcode(connection),
                      AnsiFromUtf8(sqlite3_errmsg(connection)));
}

Statement::Statement(sqlite3* connection, std::string_view sql) : m_connection(connection) {
  std::string utf8 = Utf8FromAnsi(sql);
  if (sqlite3_prepare_v2(connection, utf8.c_str(), static_cast<int>(utf8.size() + 1),
                         &m_statement, nullptr) != SQLITE_OK) {
    ThrowEngineError(connection);
  }
  // SQLite accepts blank or comment-only text without an error but yields no statement, so this
  // case needs its own check.
  if (m_statement == nullptr) throw CDaoException(SQLITE_MISUSE, "No SQL statement to run.");
}

Statement::~Statement() { sqlite3_finalize(m_statement); }

bool Statement::Step() {
  int result = sqlite3_step(m_statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  ThrowEngineError(m_connection);
}

// The result is dropped because sqlite3_reset only repeats the failure of the last step, which
// Step has already thrown.
void Statement::Reset() { sqlite3_reset(m_statement); }

long long Statement::ColumnInteger(int column) const {
  return sqlite3_column_int64(m_statement, column);
}

}  // namespace dao
