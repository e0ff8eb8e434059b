// Registry writes sharing one transaction: what the writing thread, another thread and
// another connection to the hive file see, and what each costs in commits.

#include "platform/registry/hive.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/tests/full_disk.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

LONG SetDword(HKEY key, const char* name, DWORD number) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof number);
}

LONG SetBytes(HKEY key, const char* name, const std::string& bytes) {
  return RegSetValueExA(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

bool HasValue(HKEY key, const char* name) {
  return RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

const char* Presence(HKEY key, const char* name) {
  return HasValue(key, name) ? "present" : "absent";
}

// The value's bytes; empty when it is absent.
std::string Bytes(HKEY key, const char* name) {
  std::string bytes(64 * 1024, '\0');
  DWORD size = static_cast<DWORD>(bytes.size());
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()),
                       &size) != ERROR_SUCCESS) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

// Another connection to one hive's file, as a second process would open it: it sees
// only what has been committed.
class Peer {
 public:
  Peer(const TempRegistry& registry, const char* hiveFile) {
    const std::string path = (std::filesystem::path(registry.Folder()) / hiveFile).string();
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }
  ~Peer() { sqlite3_close_v2(db_); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // How many values of the hive carry one of the names "a" to "z".
  int ValuesNamedByOneLetter() const {
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT count(*) FROM key_values WHERE length(name) = 1",
                                 -1, &query, nullptr),
              SQLITE_OK);
    const int count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    sqlite3_finalize(query);
    return count;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(RegistryTransaction, NestedWritesCommitOnceWhenTheOutermostEnds) {
  TempRegistry registry;
  ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "before", 0), ERROR_SUCCESS);
  const Peer peer(registry, "current_user.db");
  const std::uint64_t commits = RegistryCommitCount();
  {
    RegistryTransaction outer;
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 1), ERROR_SUCCESS);
    {
      RegistryTransaction inner;
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Batch", &key), ERROR_SUCCESS);
      ASSERT_EQ(SetDword(key, "b", 2), ERROR_SUCCESS);
      RegCloseKey(key);
    }
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "c", 3), ERROR_SUCCESS);
    // The writing thread reads its own writes; nobody else sees any of them yet.
    EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, "a"));
    EXPECT_EQ(peer.ValuesNamedByOneLetter(), 0);
    EXPECT_EQ(RegistryCommitCount(), commits);
  }
  EXPECT_EQ(peer.ValuesNamedByOneLetter(), 3);
  EXPECT_EQ(RegistryCommitCount(), commits + 1);
}

// Each hive commits once; a hive only read is not held at all.
TEST(RegistryTransaction, CommitsOncePerHiveWrittenTo) {
  TempRegistry registry;
  const std::uint64_t commits = RegistryCommitCount();
  {
    RegistryTransaction transaction;
    EXPECT_FALSE(HasValue(HKEY_CLASSES_ROOT, "x"));
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      ASSERT_EQ(SetDword(hive, "v", 1), ERROR_SUCCESS);
    }
  }
  EXPECT_EQ(RegistryCommitCount(), commits + 2);
}

// A call that fails takes back its own changes only, as it did in a transaction of
// its own; what succeeded before and after it is kept.
TEST(RegistryTransaction, AFailedCallUndoesOnlyItsOwnChanges) {
  TempRegistry registry;
  {
    RegistryTransaction transaction;
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 1), ERROR_SUCCESS);
    {
      // A call that has written and then fails: its session ends uncommitted.
      registry::HiveSession failing(registry::HiveName::CurrentUser, registry::Access::Write);
      failing.PutValue(registry::kRootKeyId, "b", REG_DWORD, std::string(4, '\0'));
    }
    EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, "b"));
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "c", 3), ERROR_SUCCESS);
  }
  const Peer peer(registry, "current_user.db");
  EXPECT_EQ(peer.ValuesNamedByOneLetter(), 2);
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, "a"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, "b"));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, "c"));
}

// A full disk fails a call in a way that ends the hive's transaction: the group has then
// failed on the hive. What it wrote before is gone, its later calls and its Commit give
// the failure at once, and nothing of it is stored, whichever key the calls address.
TEST(RegistryTransaction, AFailureThatEndsTheHivesTransactionFailsTheGroupThere) {
  TempRegistry registry;
  const std::string oldBig(20000, 'o');
  ASSERT_EQ(SetBytes(HKEY_CURRENT_USER, "big", oldBig), ERROR_SUCCESS);
  const std::optional<std::string> answer = RunOnAFullDisk(registry.Folder(), [&] {
    std::string answer;
    const auto note = [&answer](const char* call, LONG error) {
      answer += std::string(call) + " " + std::to_string(error) + ", ";
    };
    {
      // The second call's old bytes need more journal than the hive has used before.
      RegistryTransaction group;
      note("a", SetBytes(HKEY_CURRENT_USER, "a", std::string(100, 'a')));
      note("big", SetBytes(HKEY_CURRENT_USER, "big", std::string(20000, 'n')));
      note("c", SetBytes(HKEY_CURRENT_USER, "c", std::string(100, 'c')));
      note("commit", group.Commit());
    }
    {
      // New keys; the second one's value needs room the disk does not have.
      RegistryTransaction group;
      HKEY first = nullptr;
      note("First", RegCreateKeyA(HKEY_CURRENT_USER, "First", &first));
      const std::string text(20000, 't');
      note("Second", RegSetValueA(HKEY_CURRENT_USER, "Second", REG_SZ, text.c_str(), 0));
      note("in First", SetDword(first, "v", 1));
      HKEY third = nullptr;
      note("Third", RegCreateKeyA(HKEY_CURRENT_USER, "Third", &third));
      note("commit", group.Commit());
      RegCloseKey(first);
      RegCloseKey(third);
    }
    answer += std::string("stored: a ") + Presence(HKEY_CURRENT_USER, "a") + ", big " +
              (Bytes(HKEY_CURRENT_USER, "big") == oldBig ? "old" : "changed") + ", c " +
              Presence(HKEY_CURRENT_USER, "c");
    for (const char* key : {"First", "Second", "Third"}) {
      HKEY opened = nullptr;
      if (RegOpenKeyA(HKEY_CURRENT_USER, key, &opened) == ERROR_SUCCESS) {
        answer += std::string(", ") + key;
        RegCloseKey(opened);
      }
    }
    return answer;
  });
  if (!answer) GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  EXPECT_EQ(*answer,
            "a 0, big 112, c 112, commit 112, "
            "First 0, Second 112, in First 112, Third 112, commit 112, "
            "stored: a absent, big old, c absent");
}

// Work that stores all of its values or none abandons the group: nothing of it is stored,
// on any hive. An inner transaction leaves that to the outermost one, as it does a commit.
TEST(RegistryTransaction, AnAbandonedGroupStoresNothing) {
  TempRegistry registry;
  ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 1), ERROR_SUCCESS);
  {
    RegistryTransaction outer;
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 2), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(HKEY_LOCAL_MACHINE, "b", 2), ERROR_SUCCESS);
    {
      RegistryTransaction inner;
      ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "c", 3), ERROR_SUCCESS);
      inner.Abandon();
    }
    EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, "c"));
    outer.Abandon();
  }
  DWORD a = 0;
  DWORD size = sizeof a;
  EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "a", nullptr, nullptr, reinterpret_cast<BYTE*>(&a),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(a, 1u);
  EXPECT_FALSE(HasValue(HKEY_LOCAL_MACHINE, "b"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, "c"));
}

// Every write that reported success was meant to stay, even when the work that made it
// ends by an exception.
TEST(RegistryTransaction, AnExceptionLeavingItKeepsWhatWasWritten) {
  TempRegistry registry;
  try {
    RegistryTransaction transaction;
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 1), ERROR_SUCCESS);
    throw std::runtime_error("the work failed after the write");
  } catch (const std::runtime_error&) {
  }
  const Peer peer(registry, "current_user.db");
  EXPECT_EQ(peer.ValuesNamedByOneLetter(), 1);
}

// The transaction belongs to its thread: another thread's writes are its own, committed
// at once, and it may open a transaction of its own.
TEST(RegistryTransaction, AnotherThreadsWritesStayOutsideIt) {
  TempRegistry registry;
  {
    RegistryTransaction transaction;
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 1), ERROR_SUCCESS);
    const Peer userPeer(registry, "current_user.db");
    std::thread([] {
      EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "m", 1), ERROR_SUCCESS);
      RegistryTransaction own;
      EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "n", 1), ERROR_SUCCESS);
    }).join();
    const Peer machinePeer(registry, "local_machine.db");
    EXPECT_EQ(machinePeer.ValuesNamedByOneLetter(), 2);
    EXPECT_EQ(userPeer.ValuesNamedByOneLetter(), 0);
  }
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, "a"));
}

// A full disk: the registry still reads, a change that fits the room the registry has
// used before still goes through, and a group that needs more is refused whole at its
// commit, which says why (the calls inside only put their values in the group).
TEST(RegistryTransaction, OnAFullDiskOnlyACommitThatNeedsRoomIsRefused) {
  TempRegistry registry;
  ASSERT_EQ(SetDword(HKEY_CURRENT_USER, "a", 1), ERROR_SUCCESS);
  const std::optional<std::string> answer = RunOnAFullDisk(registry.Folder(), [] {
    const auto code = [](LONG error) { return std::to_string(error); };
    DWORD a = 0;
    DWORD size = sizeof a;
    std::string answer = "read " + code(RegQueryValueExA(HKEY_CURRENT_USER, "a", nullptr, nullptr,
                                                         reinterpret_cast<BYTE*>(&a), &size));
    answer += " change " + code(SetDword(HKEY_CURRENT_USER, "a", 2));
    {
      RegistryTransaction outer;
      {
        RegistryTransaction inner;
        const std::string pages(3 * 4096, 'x');  // more than the hive's file has
        answer += " set " + code(RegSetValueExA(HKEY_CURRENT_USER, "b", 0, REG_BINARY,
                                                reinterpret_cast<const BYTE*>(pages.data()),
                                                static_cast<DWORD>(pages.size())));
        answer += " inner " + code(inner.Commit());
      }
      answer += " outer " + code(outer.Commit());
    }
    answer += HasValue(HKEY_CURRENT_USER, "b") ? " b kept" : " b gone";
    return answer;
  });
  if (!answer) GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  EXPECT_EQ(*answer, "read 0 change 0 set 0 inner 0 outer 112 b gone");
}

}  // namespace
