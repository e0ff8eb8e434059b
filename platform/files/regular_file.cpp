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

// Closes the file however the read ends, a buffer that cannot grow included.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() { close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

int ReadRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  struct stat status {};
  const int fd = OpenRegular(path, status);
  if (fd < 0) return errno;
  const OpenFile file(fd);
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > maxBytes) return EFBIG;
  // One byte more than the file holds is asked for: a read that ends at the size the file
  // had falls short of it, so the file's end is known without another read.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t length = 0;
  int error = 0;
  for (;;) {
    if (length == bytes.size()) bytes.resize(2 * bytes.size());  // the file grows
    const ssize_t count = read(file.Descriptor(), bytes.data() + length, bytes.size() - length);
    if (count > 0) {
      length += static_cast<std::size_t>(count);
      // A file that grows while it is read is held to the same limit.
      if (length > maxBytes) {
        error = EFBIG;
        break;
      }
      if (length == size) break;
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      break;
    }
  }
  bytes.resize(error == 0 ? length : 0);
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
