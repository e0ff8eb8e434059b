// The registry is used only from a folder, and hive files, that belong to the user or to
// root and that no one else may write; a folder that cannot be made or entered is not
// used either. Every call then fails as a registry that cannot be opened, never as keys
// that are not there, and the reason names the folder or file.

#include "platform/registry/registry.h"
#include "platform/tests/child_process.h"
#include "platform/tests/other_users.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using std::filesystem::path;
using std::filesystem::perms;

// The codes of a first read, key creation and write on HKEY_CURRENT_USER, and the reason
// when the registry could not be opened.
std::string FirstCalls() {
  std::string said;
  LONG last = ERROR_SUCCESS;
  const auto note = [&](const char* call, LONG code) {
    said += (said.empty() ? "" : ", ") + std::string(call) + " " + std::to_string(code);
    last = code;
  };
  DWORD value = 0;
  DWORD size = sizeof value;
  note("query", RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&value), &size));
  HKEY key = nullptr;
  note("create", RegCreateKeyA(HKEY_CURRENT_USER, "Software", &key));
  if (key != nullptr) RegCloseKey(key);
  ++value;  // a change, which a read-only registry refuses
  note("set", RegSetValueExA(HKEY_CURRENT_USER, "v", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&value), sizeof value));
  return last == ERROR_CANTOPEN ? said + ": " + RegistryErrorText(ERROR_CANTOPEN) : said;
}

std::string FirstCallsIn(const path& folder) {
  setenv("LOMUX_REGISTRY_DIR", folder.c_str(), 1);
  RegistryReset();
  return FirstCalls();
}

constexpr const char* kCannotOpen = "query 1011, create 1011, set 1011: ";

TEST(RegistryFolder, OneThatCannotBeMadeFailsEveryCallSayingWhy) {
  TempRegistry registry;
  const path file = path(registry.Folder()) / "a file";
  std::ofstream(file).close();
  EXPECT_EQ(FirstCallsIn(file / "registry"),
            kCannotOpen + ("cannot make the registry folder " + (file / "registry").string() +
                           ": Not a directory"));
}

// Set up by root; the calls are made by another user, nobody, in a child.
TEST(RegistryFolder, OnlyOneOfTheUsersOwnOrOfRootsThatOthersMayNotWriteIsUsed) {
  using namespace other_users;
  if (!CanMakeFilesOfOtherUsers()) GTEST_SKIP() << "only root can make files of other users";
  TempRegistry registry;
  const path base = registry.Folder();
  std::filesystem::permissions(base, perms(0755));
  const auto makeFolder = [&](const char* name, uid_t owner, perms rights) {
    std::filesystem::create_directory(base / name);
    GiveTo(base / name, owner);
    std::filesystem::permissions(base / name, rights);
    return base / name;
  };
  // A registry of root's for every user: its files are narrowed as root writes them.
  const path roots = makeFolder("root's", 0, perms(0755));
  ASSERT_EQ(FirstCallsIn(roots), "query 2, create 0, set 0");
  std::filesystem::permissions(roots, perms(0755));
  for (const auto& entry : std::filesystem::directory_iterator(roots)) {
    std::filesystem::permissions(entry.path(), perms(0644));
  }
  const path open = makeFolder("root's, open to all", 0, perms(0777));
  const path others = makeFolder("another user's", kAnotherUser, perms(0700));
  const path ownWithOthersFile = makeFolder("nobody's", kNobody, perms(0700));
  std::ofstream(ownWithOthersFile / "current_user.db").close();
  GiveTo(ownWithOthersFile / "current_user.db", kAnotherUser);
  const path closed = makeFolder("root's, closed", 0, perms(0700));

  struct Case {
    path folder;
    std::string said;
  };
  const Case kCases[] = {
      {roots, "query 0, create 0, set 1013"},
      {open, kCannotOpen + ("others may write the registry folder " + open.string())},
      {others,
       kCannotOpen + ("the registry folder " + others.string() + " belongs to another user")},
      {ownWithOthersFile, kCannotOpen + ("the registry file " +
                                         (ownWithOthersFile / "current_user.db").string() +
                                         " belongs to another user")},
      {closed / "registry", kCannotOpen + ("cannot make the registry folder " +
                                           (closed / "registry").string() + ": Permission denied")},
      {closed, kCannotOpen + ("cannot enter the registry folder " + closed.string() +
                              ": Permission denied")},
  };
  RegistryReset();
  for (const Case& c : kCases) {
    const ChildOutcome outcome = RunInChild(
        [&] { return BecomeNobody() ? FirstCallsIn(c.folder) : "cannot become nobody"; },
        std::chrono::minutes(1));
    EXPECT_EQ(outcome.answer, c.said);
  }
}

}  // namespace
