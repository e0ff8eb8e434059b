#pragma once
// Whole runs of bytes on file descriptors, retried across short transfers and
// interruptions.

#include <sys/types.h>

#include <cstddef>

namespace Gantry::internal {

// True when every byte was written.
bool WriteAll(int fileDescriptor, const char* bytes, std::size_t size);

// The bytes read: `size` unless the file ended first; -1 on an error (errno tells).
ssize_t ReadUpTo(int fileDescriptor, char* bytes, std::size_t size);

// Closes its descriptor however the function that opened it ends.
class Descriptor {
 public:
  explicit Descriptor(int fileDescriptor) : fd_(fileDescriptor) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  // Closes now, so that a failure to close can be seen.
  bool Close();

 private:
  int fd_;
};

}  // namespace Gantry::internal
