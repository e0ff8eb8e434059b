#pragma once
// Runs work in a child process that finds the registry's folder on a full disk: a small
// file system mounted for the child alone, holding a copy of the folder's files and a
// filler that takes all the room left. The parent's registry is left as it was; the
// child's answer comes back as text. Mounting needs the right to (root, as the test
// machines run); without it the answer is std::nullopt.

#include "platform/registry/registry.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace full_disk {

constexpr int kCannotMount = 77;

inline void FillUp(const std::filesystem::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, '\0');
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}

inline bool MountFullDiskOver(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  if (unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k,mode=0700") != 0) return false;
  for (const auto& [name, bytes] : files) {
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  FillUp(folder);
  return true;
}

}  // namespace full_disk

inline std::optional<std::string> RunOnAFullDisk(const std::string& registryFolder,
                                                 const std::function<std::string()>& work) {
  RegistryReset();  // the child opens the hives afresh, on its own disk
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (!full_disk::MountFullDiskOver(registryFolder)) _exit(full_disk::kCannotMount);
    const std::string answer = work();
    RegistryReset();
    const bool sent = write(channel[1], answer.data(), answer.size()) ==
                      static_cast<ssize_t>(answer.size());
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == full_disk::kCannotMount) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return answer;
}
