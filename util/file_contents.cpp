#include "util/file_contents.h"

#include "platform/files/regular_file.h"
#include "platform/files/replace_file.h"
#include "util/argument_check.h"
#include "util/exception.h"
#include "util/format_text.h"

namespace Gantry::internal {

void ThrowFileError(const char* action, const std::string& path, int error) {
  throw FileException(FormatString("Cannot %s the file %s: %s", action, path.c_str(),
                                   RegularFileErrorText(error).c_str()),
                      error);
}

std::string ReadWholeFile(const char* path, std::size_t maxBytes) {
  RequireText(path, "ReadWholeFile");
  std::string bytes;
  if (const int error = ReadRegularFile(path, bytes, maxBytes)) ThrowFileError("read", path, error);
  return bytes;
}

void ReplaceFileContents(const char* path, const std::string& bytes) {
  RequireText(path, "ReplaceFileContents");
  if (const std::error_code error = ReplaceFile(path, bytes)) {
    ThrowFileError("write", path, error.value());
  }
}

}  // namespace Gantry::internal
