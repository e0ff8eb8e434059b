#include "util/file_contents.h"

#include "util/argument_check.h"
#include "util/descriptor_io.h"
#include "util/exception.h"
#include "util/format_text.h"
#include "util/system_error_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Gantry::internal {

namespace {

[[noreturn]] void ThrowFileError(const char* action, const std::string& path, int error) {
  throw Exception(FormatString("Cannot %s the file %s: %s", action, path.c_str(),
                               SystemErrorText(error).c_str()));
}

std::string FileBehind(const char* path) {
  struct stat status;
  if (lstat(path, &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? resolved : path;
}

// A new, empty file beside `target` that no one else has opened.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + FormatString(".%d.%u.tmp", static_cast<int>(getpid()), serial++);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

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
  const std::string target = FileBehind(path);
  std::string temporary;
  Descriptor file(CreateTemporaryBeside(target, temporary));
  if (file.Get() < 0) ThrowFileError("write", target, errno);
  struct stat former;
  // The new contents keep the permissions the file had.
  if (stat(target.c_str(), &former) == 0 && S_ISREG(former.st_mode)) {
    fchmod(file.Get(), former.st_mode & 07777);
  }
  const bool replaced = WriteAll(file.Get(), bytes.data(), bytes.size()) &&
                        fsync(file.Get()) == 0 && file.Close() &&
                        rename(temporary.c_str(), target.c_str()) == 0;
  if (!replaced) {
    const int error = errno;
    unlink(temporary.c_str());
    ThrowFileError("write", target, error);
  }
}

}  // namespace Gantry::internal
