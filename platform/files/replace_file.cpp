#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kNameAttempts = 100;

// The file to replace: `path`, or the file a symbolic link there points to (a dangling
// link is replaced by a file itself). `former` gets that file's status when it has one,
// from a single look when `path` is no link.
std::string FileBehind(const std::string& path, std::optional<struct stat>& former) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return path;
  if (!S_ISLNK(status.st_mode)) {
    former = status;
    return path;
  }
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return path;
  if (stat(resolved, &status) == 0) former = status;
  return resolved;
}

// A new file of a name no one else uses, beside `target`; -1 with errno set on failure.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = target + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) {
  std::optional<struct stat> former;
  target_ = FileBehind(path, former);
  fd_ = CreateTemporaryBeside(target_, temporary_);
  if (fd_ < 0) {
    // Nothing was created, so nothing may be removed: the name may be someone else's.
    temporary_.clear();
    Fail(errno);
    return;
  }
  if (former && S_ISREG(former->st_mode) && fchmod(fd_, former->st_mode & 07777) != 0) {
    Fail(errno);
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void FileReplacement::Fail(int errorNumber) {
  error_ = std::error_code(errorNumber, std::generic_category());
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

std::error_code FileReplacement::Write(std::string_view bytes) {
  while (!error_ && !bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return error_;
}

std::error_code FileReplacement::Commit() {
  if (error_) return error_;
  // The bytes must be on the disk before the rename makes them the file.
  if (fsync(fd_) != 0) {
    Fail(errno);
    return error_;
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    return error_;
  }
  temporary_.clear();
  return error_;
}

std::error_code ReplaceFile(const std::string& path, std::string_view contents) {
  FileReplacement replacement(path);
  replacement.Write(contents);
  return replacement.Commit();
}
