// A user who is not root mounts the tests' small disks too, in a user namespace of their
// own: the tests that need a full or read-only disk run for them, not for root alone.

#include "platform/registry/registry.h"
#include "platform/tests/full_disk.h"
#include "platform/tests/other_users.h"
#include "platform/tests/own_mounts.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(OwnMounts, AUserWhoIsNotRootMountsTheTestsDisksToo) {
  TempRegistry registry;
  ASSERT_EQ(RegSetValueA(HKEY_CURRENT_USER, "a", REG_SZ, "small", 0), ERROR_SUCCESS);
  RegistryReset();
  // Root takes both roads as nobody, on a registry of nobody's.
  const bool asNobody = other_users::CanMakeFilesOfOtherUsers();
  if (asNobody) other_users::GiveTo(registry.Folder(), other_users::kNobody);
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (asNobody && !other_users::BecomeNobody()) return std::string("cannot become nobody");
        const std::optional<std::string> registryRoad = RunOnAFullDisk(registry.Folder(), [] {
          const std::string pages(3 * 4096, 'x');  // more than the hive's file has
          return std::to_string(RegSetValueA(HKEY_CURRENT_USER, "a", REG_SZ, pages.c_str(), 0));
        });
        const ProcessResult shellRoad =
            RunCommandWithMountsOfItsOwn("mount -t tmpfs -o ro tmpfs /mnt && touch /mnt/file");
        return "registry " + registryRoad.value_or("no disk") + ", shell " +
               std::to_string(shellRoad.exitCode) + ": " + shellRoad.output;
      },
      own_mounts::kTimeLimit);
  EXPECT_EQ(outcome.answer,
            "registry 112, shell 1: touch: cannot touch '/mnt/file': Read-only file system\n");
}

}  // namespace
