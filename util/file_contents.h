#pragma once
// Reading a whole file, and replacing one whole by way of a temporary file beside
// it, so that a failure leaves the former file as it was. Failures raise Exception
// with the path and the system's reason.

#include <string>

#include "util/exception.h"

namespace Gantry::internal {

// A file that could not be opened, read or written; it keeps the system's error number
// for callers that word the failure themselves.
class FileException : public Exception {
 public:
  FileException(std::string message, int systemError)
      : Exception(std::move(message)), systemError_(systemError) {}
  int GetSystemError() const { return systemError_; }

 private:
  int systemError_;
};

// Raises FileException: "Cannot <action> the file <path>: <the system's reason>".
[[noreturn]] void ThrowFileError(const char* action, const std::string& path, int error);

std::string ReadWholeFile(const char* path);
// Through a symbolic link, the file the link points to is replaced.
void ReplaceFileContents(const char* path, const std::string& bytes);

}  // namespace Gantry::internal
