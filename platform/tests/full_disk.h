#pragma once
// Runs work in a child process that finds the registry's folder on a full disk: a small
// file system mounted for the child alone, holding a copy of the folder's files and a
// filler that takes all the room left. The parent's registry is left as it was; the
// child's answer comes back as text. A machine that lets no test mount a disk of its own
// gives std::nullopt.

#include "platform/registry/registry.h"
#include "platform/tests/child_process.h"
#include "platform/tests/own_mounts.h"

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace full_disk {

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
  if (!own_mounts::EnterMountsOfItsOwn()) return false;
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
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (!full_disk::MountFullDiskOver(registryFolder)) _exit(own_mounts::kNoMounts);
        const std::string answer = work();
        RegistryReset();
        return answer;
      },
      own_mounts::kTimeLimit);
  if (outcome.exitCode == own_mounts::kNoMounts) return std::nullopt;
  if (outcome.exitCode != 0) return "the child failed";
  return outcome.answer;
}
