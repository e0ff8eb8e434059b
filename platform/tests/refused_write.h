#pragma once
// While one lives, the file writes SQLite makes in this process fail as on a full disk
// (ENOSPC): all of them, or only the next few. It uses the hook SQLite's own file layer
// has for replacing its system calls, so a store that refuses writes can be had without
// a full disk.

#include <sqlite3.h>
#include <sys/types.h>

#include <cerrno>
#include <limits>

class WritesRefused {
 public:
  static constexpr int kEvery = std::numeric_limits<int>::max();

  explicit WritesRefused(int howMany = kEvery) : vfs_(sqlite3_vfs_find(nullptr)) {
    Original() = vfs_->xGetSystemCall(vfs_, kCall);
    ToRefuse() = howMany;
    Count() = 0;
    vfs_->xSetSystemCall(vfs_, kCall, reinterpret_cast<sqlite3_syscall_ptr>(&Write));
  }
  // A null call puts SQLite's own back.
  ~WritesRefused() { vfs_->xSetSystemCall(vfs_, kCall, nullptr); }
  WritesRefused(const WritesRefused&) = delete;
  WritesRefused& operator=(const WritesRefused&) = delete;

  int Refusals() const { return Count(); }

 private:
  static constexpr const char* kCall = "pwrite64";
  using WriteCall = ssize_t (*)(int, const void*, size_t, off_t);

  static sqlite3_syscall_ptr& Original() {
    static sqlite3_syscall_ptr original = nullptr;
    return original;
  }
  static int& ToRefuse() {
    static int toRefuse = 0;
    return toRefuse;
  }
  static int& Count() {
    static int count = 0;
    return count;
  }
  static ssize_t Write(int file, const void* bytes, size_t size, off_t offset) {
    if (Count() < ToRefuse()) {
      ++Count();
      errno = ENOSPC;
      return -1;
    }
    return reinterpret_cast<WriteCall>(Original())(file, bytes, size, offset);
  }

  sqlite3_vfs* vfs_;
};
