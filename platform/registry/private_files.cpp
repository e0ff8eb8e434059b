#include "platform/registry/private_files.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

namespace registry {

namespace {

std::mutex reasonMutex;
std::string cannotOpenReason;  // under reasonMutex

[[noreturn]] void CannotOpen(std::string reason) {
  {
    const std::lock_guard<std::mutex> lock(reasonMutex);
    cannotOpenReason = std::move(reason);
  }
  throw RegistryError(ERROR_CANTOPEN);
}

// A file or folder of this user's, or of root's, that only its owner may write. The
// owner's own is narrowed first, so that one made with wider rights is used; a file
// system that keeps no rights refuses the narrowing, and what it shows is judged. One
// that is not there is left to its opener.
void CheckOwnerAndNarrow(const std::filesystem::path& path, const std::string& what,
                         std::filesystem::perms narrowed,
                         std::filesystem::perm_options how = std::filesystem::perm_options::replace) {
  struct stat found {};
  if (::stat(path.c_str(), &found) != 0) return;
  if (found.st_uid != ::geteuid() && found.st_uid != 0) {
    CannotOpen("the registry " + what + " " + path.string() + " belongs to another user");
  }
  std::error_code ignored;
  std::filesystem::permissions(path, narrowed, how, ignored);
  if (::stat(path.c_str(), &found) == 0 && (found.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    CannotOpen("others may write the registry " + what + " " + path.string());
  }
}

}  // namespace

void OpenPrivateFolder(const std::optional<std::filesystem::path>& folder) {
  if (!folder) CannotOpen("no folder is named for the registry (HOME is not set)");
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) {
    CannotOpen("cannot make the registry folder " + folder->string() + ": " + error.message());
  }
  CheckOwnerAndNarrow(*folder, "folder", std::filesystem::perms::owner_all);
  if (::faccessat(AT_FDCWD, folder->c_str(), X_OK, AT_EACCESS) != 0) {
    CannotOpen("cannot enter the registry folder " + folder->string() + ": " +
               std::strerror(errno));
  }
}

void OpenPrivateHiveFiles(const std::string& path) {
  // Made here, so that it is never wider than 0600: SQLite's companions take the hive
  // file's rights when SQLite makes them.
  const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (made >= 0) ::close(made);
  // The write-ahead log and its index are those of hives written by earlier versions.
  // `path` holds no link, and SQLite opens the companions without following one: none
  // is followed here either.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    CheckOwnerAndNarrow(path + suffix, "file",
                        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                        std::filesystem::perm_options::replace |
                            std::filesystem::perm_options::nofollow);
  }
}

std::string CannotOpenReason() {
  const std::lock_guard<std::mutex> lock(reasonMutex);
  return cannotOpenReason.empty() ? "the registry cannot be opened" : cannotOpenReason;
}

}  // namespace registry
