#include "platform/dao/dao_exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

CDaoException::CDaoException(int errorCode, std::string description)
    : m_errorCode(errorCode), m_description(std::move(description)) {}

bool CDaoException::IsKeyViolation() const {
  return m_errorCode == SQLITE_CONSTRAINT_UNIQUE || m_errorCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

BOOL CDaoException::GetErrorMessage(char* text, UINT maxLength, UINT* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  if (text == nullptr || maxLength == 0) return FALSE;
  std::size_t length = std::min<std::size_t>(m_description.size(), maxLength - 1);
  std::memcpy(text, m_description.data(), length);
  text[length] = '\0';
  return TRUE;
}
