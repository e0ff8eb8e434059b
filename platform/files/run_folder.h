#pragma once
// A folder of this run's own, "<stem>-<process id>-XXXXXX" in a given folder, that only
// this user may enter, for files no one may find after the run: it goes with
// everything in it when the holder does, or when a stop signal ends the program (see
// RemovalOnSignal). A run that could not remove it (killed outright, crashed, cut off
// by a power loss) leaves it behind, and the next holder of the same stem in the same
// folder removes it, once no process of its id runs; only this user's folders are
// touched. One holder at a time in a process, as the removal on a signal allows.

#include <optional>
#include <string>
#include <system_error>

#include "platform/files/removal_on_signal.h"

class RunFolder {
 public:
  RunFolder(const std::string& parent, const std::string& stem);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // False when the folder could not be made; Path() is then empty and Error() says why.
  bool IsReady() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  std::error_code Error() const { return error_; }

 private:
  std::string path_;
  std::error_code error_;
  std::optional<RemovalOnSignal> removalOnSignal_;
};
