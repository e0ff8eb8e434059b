#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Opened without blocking, so that a FIFO without a writer does not hold the caller;
// -1 with errno set unless the file is a regular one.
int OpenRegular(const std::string& path, struct stat& status) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  int error = 0;
  if (fstat(fd, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = EINVAL;
  }
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

}  // namespace

int ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  struct stat status {};
  const int fd = OpenRegular(path, status);
  if (fd < 0) return errno;
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
    close(fd);
    return EFBIG;
  }
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  int error = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      // A file that grows while it is read is held to the same limit.
      if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) {
        error = EFBIG;
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      break;
    }
  }
  close(fd);
  if (error != 0) bytes.clear();
  return error;
}

int RegularFileSize(const std::string& path, std::uint64_t& size) {
  struct stat status {};
  const int fd = OpenRegular(path, status);
  if (fd < 0) return errno;
  close(fd);
  size = static_cast<std::uint64_t>(status.st_size);
  return 0;
}

std::string RegularFileErrorText(int error) {
  return error == EINVAL ? "not a regular file" : std::strerror(error);
}
