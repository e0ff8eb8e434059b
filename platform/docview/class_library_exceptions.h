#pragma once
// The class library's exceptions for a damaged stored text and for an argument out of
// range, raised by the in-house containers.

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
 public:
  // The causes the containers raise; the numbers are the class library's.
  enum { badIndex = 5, badSchema = 7 };

  // archiveName names the class whose text was being read ("CMember").
  CArchiveException(int cause, std::string archiveName);
  ~CArchiveException() override;

  int m_cause;
  std::string m_strFileName;
};

class CInvalidArgException : public std::invalid_argument {
 public:
  explicit CInvalidArgException(const std::string& what);
  ~CInvalidArgException() override;
};
