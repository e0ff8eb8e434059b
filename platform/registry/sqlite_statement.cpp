#include "platform/registry/sqlite_statement.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <sqlite3.h>

#include <cerrno>

namespace registry {

Statement::Statement(sqlite3* db, std::string_view sql, LONG failure)
    : db_(db), failure_(failure) {
  Check(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::BindInteger(int index, std::int64_t number) {
  Check(sqlite3_bind_int64(statement_, index, number));
}

void Statement::BindText(int index, std::string_view text) {
  Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8));
}

void Statement::BindBlob(int index, std::string_view bytes) {
  // An empty view may have no data pointer, and a null blob would be SQL NULL.
  static const char kNoBytes = 0;
  const char* data = bytes.empty() ? &kNoBytes : bytes.data();
  Check(sqlite3_bind_blob64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT));
}

bool Statement::Step() {
  int resultCode = sqlite3_step(statement_);
  if (resultCode == SQLITE_ROW) return true;
  if (resultCode == SQLITE_DONE) return false;
  throw RegistryError(FailureCode(db_, failure_));
}

std::int64_t Statement::Integer(int column) { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::string Statement::Blob(int column) {
  const void* bytes = sqlite3_column_blob(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  if (bytes == nullptr) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

void Statement::Check(int resultCode) {
  if (resultCode != SQLITE_OK) throw RegistryError(FailureCode(db_, failure_));
}

void Execute(sqlite3* db, const char* sql, LONG failure) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw RegistryError(FailureCode(db, failure));
  }
}

LONG FailureCode(sqlite3* db, LONG failure) {
  const int code = sqlite3_extended_errcode(db) & 0xff;
  // A lock another connection held past the lock wait: the file is in use, which says
  // nothing of what it holds.
  if (code == SQLITE_BUSY) return ERROR_SHARING_VIOLATION;
  // SQLite says SQLITE_FULL for ENOSPC only; a quota or a file-size limit comes as a
  // plain I/O error, and is as much a lack of room to the user.
  const int systemError = sqlite3_system_errno(db);
  const bool noRoom = code == SQLITE_FULL ||
                      (code == SQLITE_IOERR &&
                       (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG));
  return noRoom ? ERROR_DISK_FULL : failure;
}

}  // namespace registry
