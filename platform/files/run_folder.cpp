#include "platform/files/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/files/folder_removal.h"
#include "platform/files/process_gone.h"

namespace {

// mkdtemp's six letters and digits.
constexpr std::size_t kUniqueLength = 6;

// The process whose run folder of `stem` this name is ("<stem>-<pid>-XXXXXX"), or
// nothing when the name is not of one.
std::optional<pid_t> RunOf(std::string_view name, const std::string& stem) {
  if (!name.starts_with(stem + "-")) return std::nullopt;
  name.remove_prefix(stem.size() + 1);
  pid_t process = 0;
  const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + name.size(), process);
  const std::string_view rest(pidEnd, name.data() + name.size() - pidEnd);
  if (pidError != std::errc() || rest.size() != 1 + kUniqueLength || rest.front() != '-') {
    return std::nullopt;
  }
  for (const char letter : rest.substr(1)) {
    if (!std::isalnum(static_cast<unsigned char>(letter))) return std::nullopt;
  }
  return process;
}

bool IsOwnFolder(int parent, const char* name) {
  struct stat status {};
  return fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid();
}

void RemoveLeftovers(const std::string& parent, const std::string& stem) {
  DIR* listing = opendir(parent.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::optional<pid_t> run = RunOf(entry->d_name, stem);
    if (run && ProcessIsGone(*run) && IsOwnFolder(dirfd(listing), entry->d_name)) {
      RemoveFolderWhole((parent + "/" + entry->d_name).c_str());
    }
  }
  closedir(listing);
}

}  // namespace

RunFolder::RunFolder(const std::string& parent, const std::string& stem) {
  RemoveLeftovers(parent, stem);
  std::string pattern = parent + "/" + stem + "-" + std::to_string(getpid()) + "-XXXXXX";
  // mkdtemp makes the folder with no access for anyone but its owner.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = std::error_code(errno, std::generic_category());
    return;
  }
  path_ = pattern;
  removalOnSignal_.emplace(path_);
}

RunFolder::~RunFolder() {
  // Nothing is left to tell at this point; what will not go is left to the next run.
  if (IsReady()) RemoveFolderWhole(path_.c_str());
}
