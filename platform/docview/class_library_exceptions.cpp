#include "platform/docview/class_library_exceptions.h"

namespace {

std::string ArchiveText(int cause, const std::string& archiveName) {
  const char* what = cause == CArchiveException::badSchema ? "unknown version" : "bad index";
  return archiveName + ": " + what;
}

}  // namespace

CArchiveException::CArchiveException(int cause, std::string archiveName)
    : std::runtime_error(ArchiveText(cause, archiveName)),
      m_cause(cause),
      m_strFileName(std::move(archiveName)) {}

// Out of line, so that one type identity serves every library that catches it.
CArchiveException::~CArchiveException() = default;

CInvalidArgException::CInvalidArgException(const std::string& what) : std::invalid_argument(what) {}

CInvalidArgException::~CInvalidArgException() = default;
