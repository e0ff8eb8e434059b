#pragma once
// Replacing a file's contents as one step: the bytes go to a new file beside it, which
// is then renamed over it, so that readers, and the disk after a crash, hold the old
// contents or the new, never a part. The new file keeps the old one's permissions.
// Through a symbolic link, the file the link points to is replaced and the link stays;
// a link another user made in a shared folder is refused (EACCES), as followed_links.h
// says. A target that is there is refused, nothing written, when it is not a regular
// file (EISDIR for a folder, EINVAL for a FIFO, a device or a socket) and when the user
// may not write it (EACCES, as an open for writing would fail). The temporary file's name
// carries the writer's process id, so that each replacement first removes the temporary
// files of writers beside the same target that no longer run (killed during a save).
// Failures are the system's error numbers, whose message() words them as
// RegularFileErrorText does; each caller words them itself.

#include <string>
#include <string_view>
#include <system_error>

// On failure the temporary file is gone and `path` is as it was.
std::error_code ReplaceFile(const std::string& path, std::string_view contents);

// The same in steps, for callers that report which step failed. After a failure every
// later step returns that failure and does nothing; a replacement not committed is
// removed when the object goes.
class FileReplacement {
 public:
  // Creates the temporary file beside the file `path` names.
  explicit FileReplacement(const std::string& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The first failure so far.
  std::error_code Error() const { return error_; }
  // Where the bytes go until Commit, for a caller that checks them there first; empty
  // after a failure.
  const std::string& TemporaryPath() const { return temporary_; }
  std::error_code Write(std::string_view bytes);
  // Makes what was written the file's contents.
  std::error_code Commit();

 private:
  void Fail(int errorNumber);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::error_code error_;
};
