/*
 * Loops over read and write until the whole run is done, and closes a descriptor at the end of a
 * scope.
 */
#include "util/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace Gantry::internal {

bool WriteAll(int fileDescriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fileDescriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure, or the loop could go round forever.
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

ssize_t ReadUpTo(int fileDescriptor, char* bytes, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fileDescriptor, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

bool Descriptor::Close() {
  const int fd = fd_;
  // Cleared before closing, so the destructor does not close the number again, even when this
  // close fails.
  fd_ = -1;
  return close(fd) == 0;
}

}  // namespace Gantry::internal
