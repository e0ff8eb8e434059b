// The registration tool's answers when it cannot do its work.

#include "platform/tests/own_mounts.h"
#include "platform/tests/run_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Regsvr, ReportsFailuresClearly) {
  const std::string platform = Quoted(LOMUX_PLATFORM_LIBRARY);
  const struct {
    std::string arguments;
    int exitCode;
    const char* message;
  } kCases[] = {
      {"", 2, "usage: regsvr [-u] <library>"},
      {"/nonexistent/libserver.so", 1, "/nonexistent/libserver.so: no such file"},
      {platform, 1, "does not export DllRegisterServer"},
      {"-u " + platform, 1, "does not export DllUnregisterServer"},
      {Quoted(LOMUX_TEST_SERVER), 1,
       "DllRegisterServer in " LOMUX_TEST_SERVER " failed: 0x80040201: cannot store the "
       "registration in HKEY_CLASSES_ROOT (cannot make the registry folder "
       "/dev/null/registry: Not a directory)\n"},
  };
  for (const auto& c : kCases) {
    // A registry folder that cannot be made: only the last case gets that far.
    const ProcessResult result = RunCommand("LOMUX_REGISTRY_DIR=/dev/null/registry " +
                                            Quoted(LOMUX_REGSVR) + " " + c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << ": " << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

// A registry on a full disk: the user learns why the registration failed.
TEST(Regsvr, SaysWhenTheRegistrysDiskIsFull) {
  if (!CanMountADiskOfItsOwn()) {
    GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  }
  const ProcessResult result = RunCommandWithMountsOfItsOwn(
      "mount -t tmpfs -o size=64k tmpfs /mnt && "
      "{ head -c 1G /dev/zero >/mnt/filler 2>/dev/null; true; } && "
      "LOMUX_REGISTRY_DIR=/mnt/registry " +
      Quoted(LOMUX_REGSVR) + " " + Quoted(LOMUX_TEST_SERVER));
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("(there is not enough space on the disk)"), std::string::npos)
      << result.output;
}

}  // namespace
