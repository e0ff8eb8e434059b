// A process killed in the middle of a burst of registry writes: every value it wrote
// before the kill is whole and readable afterwards, and the store takes new writes.

#include "platform/registry/registry.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr char kKey[] = "Software\\Burst";
constexpr int kValuesAsked = 1'000'000;  // far more than the writer reaches before the kill

// The number stored under PREFIX<index>, or nothing when the value is absent.
std::optional<DWORD> ReadNumber(HKEY key, int index) {
  const std::string name = "V" + std::to_string(index);
  DWORD data = 0;
  DWORD size = sizeof data;
  DWORD type = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << name;
  return data;
}

// Whether the writer has set its value number `index` yet.
bool HasWritten(int index) {
  HKEY key = nullptr;
  if (RegOpenKeyA(HKEY_CURRENT_USER, kKey, &key) != ERROR_SUCCESS) return false;
  const bool written = ReadNumber(key, index).has_value();
  RegCloseKey(key);
  return written;
}

TEST(RegistryKill, ValuesWrittenBeforeAKillSurviveIt) {
  TempRegistry registry;
  const std::string count = std::to_string(kValuesAsked);
  const char* argv[] = {REGISTRY_WRITER, kKey, "V", count.c_str(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, REGISTRY_WRITER, nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
  // The kill lands in the middle of the burst, however slowly the writer starts.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       !HasWritten(100) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before the kill";

  RegistryReset();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
  // The writer sets one value per call, in order: those before the kill form an
  // unbroken run from V0, each holding its own number.
  int written = 0;
  for (std::optional<DWORD> number; (number = ReadNumber(key, written)); ++written) {
    EXPECT_EQ(*number, static_cast<DWORD>(written));
  }
  EXPECT_GT(written, 0);
  EXPECT_FALSE(ReadNumber(key, written + 1).has_value());
  const DWORD after = 7;
  EXPECT_EQ(RegSetValueExA(key, "After", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&after),
                           sizeof after),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
