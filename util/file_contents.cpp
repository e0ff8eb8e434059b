/*
 * Wraps the platform's file calls so that callers get either a result or a FileException. Both
 * functions check the path argument, make the call and send a non-zero error through
 * ThrowFileFailure, which builds the message and keeps the number.
 */
#include "util/file_contents.h"

#include "platform/files/regular_file.h"
#include "platform/files/replace_file.h"
#include "util/argument_check.h"
#include "util/exception.h"
#include "util/format_text.h"
#include "util/system_error_text.h"

namespace Gantry::internal {
namespace {

// The reason comes from the caller because the wording differs: reading uses RegularFileErrorText,
// ThrowFileError uses SystemErrorText.
[[noreturn]] void ThrowFileFailure(const char* action, const std::string& path, int error,
                                   const std::string& reason) {
  throw FileException(FileFailureText(action, path, reason), error);
}

}  // namespace

std::string FileFailureText(const char* action, const std::string& path,
                            const std::string& reason) {
  return FormatString("Cannot %s the file %s: %s", action, path.c_str(), reason.c_str());
}

void ThrowFileError(const char* action, const std::string& path, int error) {
  ThrowFileFailure(action, path, error, SystemErrorText(error));
}

std::string ReadWholeFile(const char* path, std::size_t maxBytes) {
  RequireText(path, "ReadWholeFile");
  std::string bytes;
  if (const int error = ReadRegularFile(path, bytes, maxBytes)) {
    // Throwing here discards whatever was already read into `bytes`.
    ThrowFileFailure("read", path, error, RegularFileErrorText(error));
  }
  return bytes;
}

void ReplaceFileContents(const char* path, const std::string& bytes) {
  RequireText(path, "ReplaceFileContents");
  // An error_code tests true when its value is not zero.
  if (const std::error_code error = ReplaceFile(path, bytes)) {
    ThrowFileFailure("write", path, error.value(), error.message());
  }
}

}  // namespace Gantry::internal
