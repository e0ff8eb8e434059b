#include "platform/files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>

#include "platform/files/followed_links.h"
#include "platform/files/process_gone.h"
#include "platform/files/regular_file.h"

namespace {

constexpr int kNameAttempts = 100;
constexpr std::string_view kTemporaryEnd = ".tmp";

// The system's error numbers, worded as the regular-file reader words them, so that a
// refused target reads "not a regular file" wherever the error is shown.
class ReplacementErrors final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file replacement"; }
  std::string message(int error) const override { return RegularFileErrorText(error); }
  std::error_condition default_error_condition(int error) const noexcept override {
    return std::generic_category().default_error_condition(error);
  }
};

std::error_code ReplacementError(int errorNumber) {
  static const ReplacementErrors category;
  return {errorNumber, category};
}

// The file to replace: the one `path` names, through the links on the way that may be
// followed (a dangling link is replaced by a file itself). `former` gets that file's
// status when it has one. 0, or the error number of a link that may not be followed.
int FileBehind(const std::string& path, std::string& target,
               std::optional<struct stat>& former) {
  if (const int refusal = ResolveLinksForWriting(path, target)) return refusal;
  struct stat status {};
  if (lstat(target.c_str(), &status) == 0) {
    former = status;
  } else {
    target = path;
  }
  return 0;
}

// 0 when this file may be replaced. A folder, a FIFO or a device would be swapped for a
// plain file, so each is refused as the reader refuses it. A rename asks only for the
// folder's permission, so the file's own is checked as an open for writing checks it:
// a file the user made read-only stays as it is.
int RefusalOf(const std::string& target, const std::optional<struct stat>& former) {
  if (!former) return 0;
  if (!S_ISREG(former->st_mode)) return S_ISDIR(former->st_mode) ? EISDIR : EINVAL;
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::string TemporaryPrefix(const std::string& target) { return target + "."; }

std::string FolderOf(const std::string& target) {
  const std::filesystem::path path(target);
  return path.has_parent_path() ? path.parent_path().string() : ".";
}

// A new file of a name no one else uses, beside `target`, named for this process so
// that a later save can tell whether its writer still runs; -1 with errno set on failure.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = TemporaryPrefix(target) + std::to_string(getpid()) + "." +
                std::to_string(serial++) + std::string(kTemporaryEnd);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The writer's process of a temporary file's name ("<pid>.<serial>.tmp" after the
// target's name and a point), or nothing when the name is not one of ours.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(kTemporaryEnd)) return std::nullopt;
  name = name.substr(prefix.size(), name.size() - prefix.size() - kTemporaryEnd.size());
  pid_t writer = 0;
  const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + name.size(), writer);
  if (pidError != std::errc() || writer <= 0 || pidEnd == name.data() + name.size() ||
      *pidEnd != '.') {
    return std::nullopt;
  }
  const char* serialStart = pidEnd + 1;
  unsigned serial = 0;
  const auto [serialEnd, serialError] =
      std::from_chars(serialStart, name.data() + name.size(), serial);
  if (serialError != std::errc() || serialEnd != name.data() + name.size()) return std::nullopt;
  return writer;
}

// A writer killed during a save leaves its temporary file behind; the next save of the
// same target removes those whose process no longer runs. A live writer's file, or one
// of a process this one may not signal, is left alone.
void RemoveLeftovers(const std::string& target) {
  const std::string prefix =
      TemporaryPrefix(std::filesystem::path(target).filename().string());
  DIR* listing = opendir(FolderOf(target).c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix);
    if (writer && ProcessIsGone(*writer)) {
      unlinkat(dirfd(listing), entry->d_name, 0);
    }
  }
  closedir(listing);
}

// So that the new name survives a power loss as well as the bytes. Best effort: the
// file is already replaced, and some file systems cannot sync a folder.
void SyncFolderOf(const std::string& target) {
  const int fd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) {
  std::optional<struct stat> former;
  int refusal = FileBehind(path, target_, former);
  if (refusal == 0) refusal = RefusalOf(target_, former);
  if (refusal != 0) {
    Fail(refusal);
    return;
  }
  RemoveLeftovers(target_);
  fd_ = CreateTemporaryBeside(target_, temporary_);
  if (fd_ < 0) {
    // Nothing was created, so nothing may be removed: the name may be someone else's.
    temporary_.clear();
    Fail(errno);
    return;
  }
  if (former && fchmod(fd_, former->st_mode & 07777) != 0) Fail(errno);
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void FileReplacement::Fail(int errorNumber) {
  error_ = ReplacementError(errorNumber);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

std::error_code FileReplacement::Write(std::string_view bytes) {
  while (!error_ && !bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(errno);
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return error_;
}

std::error_code FileReplacement::Commit() {
  if (error_) return error_;
  // The bytes must be on the disk before the rename makes them the file.
  if (fsync(fd_) != 0) {
    Fail(errno);
    return error_;
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    return error_;
  }
  temporary_.clear();
  SyncFolderOf(target_);
  return error_;
}

std::error_code ReplaceFile(const std::string& path, std::string_view contents) {
  FileReplacement replacement(path);
  replacement.Write(contents);
  return replacement.Commit();
}
