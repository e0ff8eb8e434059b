#pragma once
// The class library's exceptions for a damaged stored text or file and for an argument
// out of range, raised by the in-house containers and archives, and the one that ends a
// dialog's data exchange once the user has been told what is wrong.

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
 public:
  // The causes raised here; the numbers are the class library's.
  enum { genericException = 1, endOfFile = 3, badIndex = 5, badSchema = 7 };

  // archiveName names the class whose text was being read ("CMember"), or the file;
  // `detail`, when given, says what was wrong.
  CArchiveException(int cause, std::string archiveName, const std::string& detail = {});
  ~CArchiveException() override;

  int m_cause;
  std::string m_strFileName;
};

class CInvalidArgException : public std::invalid_argument {
 public:
  explicit CInvalidArgException(const std::string& what);
  ~CInvalidArgException() override;
};

// The user has been told already; whoever catches it says nothing more.
class CUserException : public std::runtime_error {
 public:
  CUserException();
  ~CUserException() override;
};
