#pragma once
// The one exception type of the database layer. It carries the engine's result
// code (an extended SQLite code) and its description, so that a caller can tell
// a key collision from any other refusal.

#include <exception>
#include <string>

#include "platform/win/types.h"

class CDaoException : public std::exception {
 public:
  // The description is in the system's single-byte text, as callers show it.
  CDaoException(int errorCode, std::string description);

  int ErrorCode() const { return m_errorCode; }
  const std::string& Description() const { return m_description; }

  // The row would have repeated a value of a unique index or primary key.
  bool IsKeyViolation() const;

  // The database itself failed (a full disk, a file it may not write, a lock held past
  // the wait, a damaged file): trying the same work again does not help.
  bool IsDatabaseFailure() const;

  // Copies the description, cut to fit, with its terminating zero. False when
  // nothing fits. The help context, when asked for, is always 0.
  BOOL GetErrorMessage(char* text, UINT maxLength, UINT* helpContext = nullptr) const;

  const char* what() const noexcept override { return m_description.c_str(); }

 private:
  int m_errorCode;
  std::string m_description;
};
