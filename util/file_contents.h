#pragma once
// Reading a whole regular file, and replacing one whole by way of a temporary file
// beside it, so that a failure leaves the former file as it was. Failures raise
// Exception with the path and the reason (platform/files words the error numbers).

#include <cstddef>
#include <string>

#include "platform/files/regular_file.h"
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

// "Cannot <action> the file <path>: <reason>", as every file failure reads.
std::string FileFailureText(const char* action, const std::string& path,
                            const std::string& reason);
// Raises FileException with FileFailureText and the system's reason.
[[noreturn]] void ThrowFileError(const char* action, const std::string& path, int error);

// A folder, a FIFO or a device is refused at once, as is a file over `maxBytes`.
std::string ReadWholeFile(const char* path, std::size_t maxBytes = kNoFileLimit);
// Through a symbolic link, the file the link points to is replaced.
void ReplaceFileContents(const char* path, const std::string& bytes);

}  // namespace Gantry::internal
