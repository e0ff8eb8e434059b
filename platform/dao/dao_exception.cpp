/*
 * Sorts engine errors into key collisions and failures of the database itself, and copies the
 * description into a caller's buffer.
 */
#include "platform/dao/dao_exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

CDaoException::CDaoException(int errorCode, std::string description)
    : m_errorCode(errorCode), m_description(std::move(description)) {}

bool CDaoException::IsKeyViolation() const {
  // Compares whole extended codes, so other constraint failures, such as a missing required value,
  // do not count.
  return m_errorCode == SQLITE_CONSTRAINT_UNIQUE || m_errorCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

bool CDaoException::IsDatabaseFailure() const {
  // Tested in full, since its low byte is plain SQLITE_ABORT, which is not in the list below. For
  // the rest the low byte is the primary code, so every kind of I/O error matches SQLITE_IOERR.
  if (m_errorCode == SQLITE_ABORT_ROLLBACK) return true;
  switch (m_errorCode & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}

BOOL CDaoException::GetErrorMessage(char* text, UINT maxLength, UINT* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  if (text == nullptr || maxLength == 0) return FALSE;
  // One byte is kept for the terminator; the test for zero above keeps this subtraction from
  // wrapping.
  std::size_t length = std::min<std::size_t>(m_description.size(), maxLength - 1);
  std::memcpy(text, m_description.data(), length);
  text[length] = '\0';
  return TRUE;
}
