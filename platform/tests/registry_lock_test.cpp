// Waits for a hive's lock: held by another connection to its file, as another process
// would hold it, or by another thread's transaction. A call waits at most the lock wait
// and then fails with the hive in use; a group fails on the hive once.

#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/tests/child_process.h"
#include "platform/tests/hive_lock_holder.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kLockWait{5000};  // as registry_transaction.h says

LONG SetDword(HKEY key, const char* name, DWORD number) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof number);
}

// Only the first call of the group waits: once the lock wait has run out the group has
// failed on the hive, and its later calls and its Commit say so at once.
TEST(RegistryLock, AGroupWaitsForAnothersLockOnceAndFailsWhole) {
  TempRegistry registry;
  ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "v", 0), ERROR_SUCCESS);
  const HiveLockHolder holder(registry.Folder(), "current_user.db", "BEGIN IMMEDIATE");
  std::vector<LONG> results;
  const Clock::time_point start = Clock::now();
  {
    RegistryTransaction group;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      results.push_back(SetDword(HKEY_CURRENT_USER, name, 1));
    }
    results.push_back(group.Commit());
  }
  const Clock::duration took = Clock::now() - start;
  EXPECT_EQ(results, std::vector<LONG>(6, ERROR_SHARING_VIOLATION));
  EXPECT_GE(took, kLockWait);
  EXPECT_LT(took, 2 * kLockWait);
}

// A reader of a hive that another program holds past the lock wait cannot tell whether a
// key is there: a key that is and one that is not both give the hive in use.
TEST(RegistryLock, AKeyInAHiveHeldPastTheLockWaitIsInUseNotMissing) {
  TempRegistry registry;
  HKEY created = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "There", &created), ERROR_SUCCESS);
  RegCloseKey(created);
  const HiveLockHolder holder(registry.Folder(), "classes_root.db", "BEGIN EXCLUSIVE");
  for (const char* path : {"There", "Missing"}) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key), ERROR_SHARING_VIOLATION)
        << path;
    EXPECT_EQ(key, nullptr) << path;
  }
}

// A process that opens the hive while another holds its lock past the lock wait waits
// the lock wait once, and opens nothing that would commit without the kept journal.
TEST(RegistryLock, AHiveOpenedUnderAnothersLockKeepsItsJournal) {
  TempRegistry registry;
  ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "v", 0), ERROR_SUCCESS);
  RegistryReset();  // the next call opens the file afresh
  constexpr milliseconds kHeld = kLockWait + milliseconds(3000);
  HiveLockHolder holder(registry.Folder(), "current_user.db", "BEGIN EXCLUSIVE");
  std::thread release([&holder, kHeld] {
    std::this_thread::sleep_for(kHeld);
    holder.Release();
  });
  const Clock::time_point start = Clock::now();
  const LONG first = SetDword(HKEY_CURRENT_USER, "first", 1);
  const Clock::duration waited = Clock::now() - start;
  release.join();

  EXPECT_EQ(first, ERROR_SHARING_VIOLATION);
  EXPECT_GE(waited, kLockWait);
  EXPECT_LT(waited, kHeld - milliseconds(1000));
  EXPECT_EQ(SetDword(HKEY_CURRENT_USER, "second", 2), ERROR_SUCCESS);
  const std::filesystem::path folder = registry.Folder();
  EXPECT_TRUE(std::filesystem::exists(folder / "current_user.db-journal"));
}

// Each thread's group holds the hive it wrote first until it ends, and then wants the
// other's. Neither waits for ever: a second call that waits out the lock wait fails
// with the lock error, as it does across processes.
TEST(RegistryLock, TwoThreadsTakingHivesInOppositeOrderEndWithinTheLockWait) {
  TempRegistry registry;
  RegistryReset();  // the child opens the hives afresh
  const ChildOutcome outcome = RunInChild(
      [] {
        const auto write = [](HKEY first, HKEY second, std::string& results) {
          RegistryTransaction group;
          const LONG firstResult = SetDword(first, "v", 1);
          std::this_thread::sleep_for(milliseconds(200));
          results = std::to_string(firstResult) + " " + std::to_string(SetDword(second, "v", 1));
        };
        std::string results[2];
        std::thread userFirst(write, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, std::ref(results[0]));
        std::thread machineFirst(write, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER,
                                 std::ref(results[1]));
        userFirst.join();
        machineFirst.join();
        RegistryReset();
        return results[0] + ", " + results[1];
      },
      3 * kLockWait);
  ASSERT_EQ(outcome.exitCode, 0) << "the threads still waited after three times the lock wait";
  // The thread whose group ends first may let the other's second call through in time.
  const std::set<std::string> possible = {"0 32, 0 32", "0 0, 0 32", "0 32, 0 0"};
  EXPECT_TRUE(possible.count(outcome.answer)) << outcome.answer;
}

}  // namespace
