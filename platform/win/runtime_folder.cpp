#include "platform/win/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr mode_t kPrivate = S_IRWXU;

// The folder at `path` when it is, or has been made, a real folder of this user's
// that only this user can enter.
bool IsPrivateFolderOfOurs(const std::string& path) {
  if (::mkdir(path.c_str(), kPrivate) != 0 && errno != EEXIST) return false;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return false;
  // Qt refuses a folder others may enter; a folder of ours left wider is narrowed.
  return (status.st_mode & 07777) == kPrivate || ::chmod(path.c_str(), kPrivate) == 0;
}

}  // namespace

void UsePrivateRuntimeFolderIfUnset() {
  const char* current = std::getenv("XDG_RUNTIME_DIR");
  if (current != nullptr && *current != '\0') return;
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return;
  const std::string folder =
      (temporary / ("lomux-runtime-" + std::to_string(::geteuid()))).string();
  if (IsPrivateFolderOfOurs(folder)) ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}
