#include "util/file_contents.h"

#include "platform/files/replace_file.h"
#include "util/argument_check.h"
#include "util/descriptor_io.h"
#include "util/exception.h"
#include "util/format_text.h"
#include "util/system_error_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Gantry::internal {

void ThrowFileError(const char* action, const std::string& path, int error) {
  throw FileException(FormatString("Cannot %s the file %s: %s", action, path.c_str(),
                                   SystemErrorText(error).c_str()),
                      error);
}

std::string ReadWholeFile(const char* path) {
  RequireText(path, "ReadWholeFile");
  Descriptor file(open(path, O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) ThrowFileError("open", path, errno);
  constexpr std::size_t kPiece = 64 * 1024;
  std::string bytes;
  for (;;) {
    const std::size_t before = bytes.size();
    bytes.resize(before + kPiece);
    const ssize_t got = ReadUpTo(file.Get(), bytes.data() + before, kPiece);
    if (got < 0) ThrowFileError("read", path, errno);
    bytes.resize(before + static_cast<std::size_t>(got));
    if (static_cast<std::size_t>(got) < kPiece) return bytes;
  }
}

void ReplaceFileContents(const char* path, const std::string& bytes) {
  RequireText(path, "ReplaceFileContents");
  if (const std::error_code error = ReplaceFile(path, bytes)) {
    ThrowFileError("write", path, error.value());
  }
}

}  // namespace Gantry::internal
