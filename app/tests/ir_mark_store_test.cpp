// Where an IRmark-only run leaves the mark: one registry key for each part of the
// return file's absolute path, below the consumer product's "IRMarks".

#include "app/filing/ir_mark_store.h"
#include "platform/registry/registry_transaction.h"
#include "platform/tests/full_disk.h"
#include "platform/tests/refused_write.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr char kIRMarks[] = "SOFTWARE\\Morvex\\Morvex Fendrake 2004 Plenary\\3011\\IRMarks";

// The default value of `path` below HKEY_LOCAL_MACHINE; nothing when the key is missing.
std::optional<std::string> DefaultValue(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyA(HKEY_LOCAL_MACHINE, path.c_str(), &key) != ERROR_SUCCESS) return std::nullopt;
  RegCloseKey(key);
  char text[256] = {};
  LONG size = sizeof text;
  EXPECT_EQ(RegQueryValueA(HKEY_LOCAL_MACHINE, path.c_str(), text, &size), ERROR_SUCCESS);
  return std::string(text);
}

void CreateConsumerProductKey() {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE,
                          "SOFTWARE\\Morvex\\Morvex Fendrake 2004 Plenary\\3011", &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// "/a/b" as the key path "a\b".
std::string KeysOf(const std::filesystem::path& absolute) {
  std::string keys = absolute.relative_path().string();
  for (char& c : keys) c = c == '/' ? '\\' : c;
  return keys;
}

TEST(IRMarkKeyPath, IsTheAbsolutePathOneKeyForEachPart) {
  const std::filesystem::path current = std::filesystem::current_path();
  struct Case {
    std::string path;
    std::string keyPath;
  };
  const Case kCases[] = {
      {"/home/jo/My Returns/2004.qvz", "home\\jo\\My Returns\\2004.qvz"},
      {"/home//jo/./old/../2004.qvz", "home\\jo\\2004.qvz"},
      {"2004.qvz", KeysOf(current / "2004.qvz")},
      {"../2004.qvz", KeysOf(current.parent_path() / "2004.qvz")},
  };
  for (const Case& c : kCases) EXPECT_EQ(filing::IRMarkKeyPath(c.path), c.keyPath) << c.path;
}

TEST(StoreIRMark, StoresTheMarkInNestedKeysAndReplacesItEvenWithAnEmptyOne) {
  TempRegistry registry;
  CreateConsumerProductKey();
  const std::string path = "/home/jo/Returns/2004.qvz";
  const std::string key = std::string(kIRMarks) + "\\home\\jo\\Returns\\2004.qvz";

  EXPECT_EQ(filing::StoreIRMark(path, "374379049200").error, ERROR_SUCCESS);
  for (const char* level : {"\\home", "\\home\\jo", "\\home\\jo\\Returns"}) {
    EXPECT_EQ(DefaultValue(kIRMarks + std::string(level)), "") << level;
  }
  EXPECT_EQ(DefaultValue(key), "374379049200");

  filing::StoreIRMark(path, "748758345313.56");
  EXPECT_EQ(DefaultValue(key), "748758345313.56");
  // The consumer product may take an empty mark as "none": it replaces the old one.
  filing::StoreIRMark(path, "");
  EXPECT_EQ(DefaultValue(key), "");
  EXPECT_EQ(DefaultValue(std::string(kIRMarks) + "\\home\\jo\\Returns\\2005.qvz"), std::nullopt);
}

// "IRMarks", the keys of the path and the mark come in one commit: a reader never finds
// the file's key without its mark.
TEST(StoreIRMark, MakesItsKeysAndStoresTheMarkInOneCommit) {
  TempRegistry registry;
  CreateConsumerProductKey();
  const std::uint64_t commits = RegistryCommitCount();
  filing::StoreIRMark("/home/jo/Returns/2004.qvz", "374379049200");
  EXPECT_EQ(RegistryCommitCount(), commits + 1);
  EXPECT_EQ(DefaultValue(std::string(kIRMarks) + "\\home\\jo\\Returns\\2004.qvz"), "374379049200");
}

TEST(StoreIRMark, StoresNothingWithoutTheConsumerProductsKey) {
  TempRegistry registry;
  EXPECT_EQ(filing::StoreIRMark("/home/jo/2004.qvz", "374379049200").error, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DefaultValue("SOFTWARE\\Morvex"), std::nullopt);
}

// Another return's mark read as this one's is worse than none: a mark the registry
// refuses takes the earlier one of the file with it.
TEST(StoreIRMark, AMarkTheRegistryRefusesRemovesTheEarlierOne) {
  TempRegistry registry;
  CreateConsumerProductKey();
  const std::string path = "/home/jo/Returns/2004.qvz";
  const std::string key = std::string(kIRMarks) + "\\home\\jo\\Returns\\2004.qvz";
  ASSERT_EQ(filing::StoreIRMark(path, "374379049200").error, ERROR_SUCCESS);

  const WritesRefused refused(1);  // the store's; the removal's goes through
  const filing::IRMarkStoring storing = filing::StoreIRMark(path, "748758345313.56");
  EXPECT_EQ(refused.Refusals(), 1);
  EXPECT_EQ(storing.error, ERROR_DISK_FULL);
  EXPECT_FALSE(storing.earlierMarkKept);
  EXPECT_EQ(DefaultValue(key), "");
}

// On a full disk the changed mark of a file goes where the old one was; the keys of a
// new file need room the disk does not have.
TEST(StoreIRMark, OnAFullDiskAChangedMarkIsStoredAndANewFilesKeysAreRefused) {
  TempRegistry registry;
  CreateConsumerProductKey();
  const std::string path = "/home/jo/Returns/2004.qvz";
  ASSERT_EQ(filing::StoreIRMark(path, "374379049200").error, ERROR_SUCCESS);
  std::string newPath = "/home/jo";
  for (int level = 0; level < 16; ++level) newPath += "/" + std::string(255, 'a' + level);

  const std::optional<std::string> answer = RunOnAFullDisk(registry.Folder(), [&] {
    const filing::IRMarkStoring changed = filing::StoreIRMark(path, "748758345313.56");
    const filing::IRMarkStoring added = filing::StoreIRMark(newPath + "/2004.qvz", "1");
    return std::to_string(changed.error) + " " + *DefaultValue(std::string(kIRMarks) +
                                                              "\\home\\jo\\Returns\\2004.qvz") +
           ", " + std::to_string(added.error) + (added.earlierMarkKept ? " kept" : "");
  });
  if (!answer) GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  EXPECT_EQ(*answer, "0 748758345313.56, 112");
}

}  // namespace
