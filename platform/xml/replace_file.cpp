#include "platform/xml/replace_file.h"

#include "platform/xml/xml_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kNameAttempts = 100;

[[noreturn]] void Fail(const std::string& path, int error) {
  throw XmlError("Cannot save '" + path + "': " + std::strerror(error));
}

// Opens a temporary file of a name no one else uses, beside `path`.
int CreateTemporary(const std::string& path, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) Fail(path, errno);
  }
  Fail(path, EEXIST);
}

// Returns 0, or the errno of the first failure.
int WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int KeepPermissionsOf(const std::string& path, int fd) {
  struct stat old {};
  if (stat(path.c_str(), &old) != 0) return 0;  // a new file keeps the default permissions
  return fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view contents) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  int error = WriteAll(fd, contents);
  if (error == 0) error = KeepPermissionsOf(path, fd);
  // The data must be on disk before the rename makes it the file.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    Fail(path, error);
  }
}
