#pragma once
// Mounts of a test's own, for a small disk that is full or read-only: made in a forked
// child, in a mount namespace of its own as root, else, for any other user, in a user
// namespace of its own where that user is root (as `unshare -rm`). Nothing of them
// reaches the rest of the machine. A machine that allows neither has none.

#include "platform/tests/child_process.h"
#include "platform/tests/run_command.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace own_mounts {

constexpr int kNoMounts = 77;
// Far more than any test's work takes, even on a loaded machine.
constexpr std::chrono::minutes kTimeLimit{10};

inline bool WriteProcessFile(const char* path, const std::string& text) {
  const int file = open(path, O_WRONLY | O_CLOEXEC);
  if (file < 0) return false;
  const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(file);
  return written;
}

// For a process of one thread (a forked child): what it mounts from here on is its own.
// False when the machine allows neither way.
inline bool EnterMountsOfItsOwn() {
  const std::string user = std::to_string(geteuid());
  const std::string group = std::to_string(getegid());
  if (unshare(CLONE_NEWNS) != 0) {
    // The user's ids become root's in the namespace: files of theirs show as root's.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        !WriteProcessFile("/proc/self/setgroups", "deny") ||
        !WriteProcessFile("/proc/self/uid_map", "0 " + user + " 1") ||
        !WriteProcessFile("/proc/self/gid_map", "0 " + group + " 1")) {
      return false;
    }
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace own_mounts

// Whether this machine lets a test mount a disk of its own.
inline bool CanMountADiskOfItsOwn() {
  const ChildOutcome outcome = RunInChild(
      [] {
        if (!own_mounts::EnterMountsOfItsOwn()) _exit(own_mounts::kNoMounts);
        return std::string();
      },
      own_mounts::kTimeLimit);
  return outcome.exitCode == 0;
}

// Runs a shell command line, which may mount disks, with mounts of its own; standard
// error is joined to standard output.
inline ProcessResult RunCommandWithMountsOfItsOwn(const std::string& command) {
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (!own_mounts::EnterMountsOfItsOwn()) _exit(own_mounts::kNoMounts);
        // A shell of its own, so that standard error is joined for the whole line.
        const ProcessResult result = RunCommand("sh -c " + Quoted(command));
        return std::to_string(result.exitCode) + "\n" + result.output;
      },
      own_mounts::kTimeLimit);
  const std::size_t line = outcome.answer.find('\n');
  if (outcome.exitCode != 0 || line == std::string::npos) {
    return {-1, "the command could not be run with mounts of its own"};
  }
  return {std::stoi(outcome.answer.substr(0, line)), outcome.answer.substr(line + 1)};
}
