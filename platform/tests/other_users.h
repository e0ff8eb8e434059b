#pragma once
// Files of other users, and work done as one, for tests of what a user may touch. Only
// root can make them, as the test machines run; tests say so and skip elsewhere.

#include <grp.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace other_users {

// The unprivileged user that owns nothing of its own, and one more that is not root.
constexpr uid_t kNobody = 65534;
constexpr uid_t kAnotherUser = 65533;

inline bool CanMakeFilesOfOtherUsers() { return geteuid() == 0; }

// Gives `path`, and all it holds, to `user`; a link itself, not what it points to.
inline void GiveTo(const std::filesystem::path& path, uid_t user) {
  const auto give = [user](const std::filesystem::path& each) {
    if (lchown(each.c_str(), user, user) != 0) {
      throw std::filesystem::filesystem_error("cannot give it to another user", each,
                                              std::error_code(errno, std::generic_category()));
    }
  };
  give(path);
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) give(entry.path());
}

// For a forked child: it goes on as kNobody, with no groups, as a process started by
// nobody would. False when it cannot.
inline bool BecomeNobody() {
  // Changing ids leaves a process's own files in /proc to root, unless it is made dumpable
  // again.
  return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0 && prctl(PR_SET_DUMPABLE, 1) == 0;
}

}  // namespace other_users
