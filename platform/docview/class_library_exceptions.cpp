/*
 * Builds the exceptions' message texts and defines their destructors out of line.
 */
#include "platform/docview/class_library_exceptions.h"

namespace {

std::string ArchiveText(int cause, const std::string& archiveName, const std::string& detail) {
  // Stays for a cause without a case below, such as genericException.
  const char* what = "damaged";
  switch (cause) {
    case CArchiveException::endOfFile:
      what = "unexpected end";
      break;
    case CArchiveException::badIndex:
      what = "bad index";
      break;
    case CArchiveException::badSchema:
      what = "unknown version";
      break;
  }
  // endOfFile for "CMember" with the detail "no count" reads "CMember: unexpected end. no count".
  return archiveName + ": " + what + (detail.empty() ? "" : ". " + detail);
}

}  // namespace

// The base is initialized before the members, so ArchiveText reads archiveName before it is moved
// into m_strFileName.
CArchiveException::CArchiveException(int cause, std::string archiveName, const std::string& detail)
    : std::runtime_error(ArchiveText(cause, archiveName, detail)),
      m_cause(cause),
      m_strFileName(std::move(archiveName)) {}

// Out of line, so that one type identity serves every library that catches it.
CArchiveException::~CArchiveException() = default;

CInvalidArgException::CInvalidArgException(const std::string& what) : std::invalid_argument(what) {}

CInvalidArgException::~CInvalidArgException() = default;

CUserException::CUserException() : std::runtime_error("The user has been told.") {}

CUserException::~CUserException() = default;
