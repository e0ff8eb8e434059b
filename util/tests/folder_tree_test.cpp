/*
 * Checks creating, deleting and searching folders on a real file system, with a temporary folder
 * made for each test. The tests lay out files, links and permissions, call the function and then
 * look at the disk as well as the result. Two rules recur: symbolic links are not followed, and
 * names match without regard to case.
 */
#include "util/find_file_itr.h"
#include "util/folder_tree.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

TEST(CreateDirectoryPath, CreatesEveryMissingFolder) {
  TempFolder root;
  root.Write("file", "x");
  struct Case {
    std::string path;
    bool succeeds;
    const char* created;  // checked when not null
  };
  // The cases share one root, so their order counts: the first creates a and a/b, the second needs
  // only the last folder, and the fourth finds its folder already there and still succeeds. The
  // last fails because a regular file stands where a parent folder is needed.
  const Case kCases[] = {
      {root / "a/b/c", true, "a/b/c"},
      {root / "a/b/d/", true, "a/b/d"},
      {root / "x//y", true, "x/y"},
      {root / "a", true, "a"},
      {root / "file/sub", false, nullptr},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CreateDirectoryPath(c.path.c_str()) != 0, c.succeeds) << c.path;
    if (c.created) {
      EXPECT_TRUE(fs::is_directory(root / c.created)) << c.path;
    }
  }
}

TEST(DeleteDirectoryTree, DeletesEverythingButWhatLinksPointTo) {
  TempFolder root;
  const std::string outsideFile = root.Write("outside/keep.txt", "keep");
  root.Write("tree/.hidden", "h");
  root.Write("tree/sub/deep/file.txt", "f");
  const std::string readOnlyFile = root.Write("tree/locked.txt", "r");
  chmod(readOnlyFile.c_str(), 0444);
  root.Write("tree/lockedDir/inner.txt", "i");
  // Removing an entry needs write permission on the folder that holds it. For an ordinary user
  // inner.txt therefore cannot go until the mode of lockedDir is changed. The mode is set after
  // the file is written for the same reason.
  chmod((root / "tree/lockedDir").c_str(), 0555);
  // The links lead to a folder, a file and nothing. Each must be removed as a link, with its
  // target left alone.
  fs::create_directory_symlink(root / "outside", root / "tree/sub/linkToFolder");
  fs::create_symlink(outsideFile, root / "tree/linkToFile");
  fs::create_symlink(root / "nowhere", root / "tree/dangling");

  EXPECT_TRUE(DeleteDirectoryTree((root / "tree").c_str()));
  // symlink_status looks at the entry itself, without following a link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "tree")));
  EXPECT_EQ(ReadBytes(outsideFile), "keep");
}

TEST(DeleteDirectoryTree, RefusesALinkAndAMissingFolder) {
  TempFolder root;
  const std::string kept = root.Write("real/kept.txt", "k");
  fs::create_directory_symlink(root / "real", root / "link");
  // A link given as the root is refused outright, so the folder behind it keeps its file.
  EXPECT_FALSE(DeleteDirectoryTree((root / "link").c_str()));
  EXPECT_EQ(ReadBytes(kept), "k");
  EXPECT_FALSE(DeleteDirectoryTree((root / "missing").c_str()));
}

TEST(DeleteDisk, DeletesNothingSinceEveryDriveIsFixed) {
  // A folder named like a drive root is what a careless port would empty.
  TempFolder root;
  const std::string kept = root.Write("A:/kept.txt", "k");
  const fs::path previous = fs::current_path();
  fs::current_path(root.Path());
  // The results are collected first and checked once the working folder has been restored.
  const BOOL results[] = {DeleteDisk('A'), DeleteDisk('c'), DeleteDisk('Z')};
  fs::current_path(previous);
  for (const BOOL result : results) EXPECT_EQ(result, FALSE);
  EXPECT_EQ(ReadBytes(kept), "k");
}

TEST(FindFile, SearchesTheTreeIgnoringCaseWithoutFollowingLinks) {
  TempFolder root;
  root.Write("tree/a/one.txt", "1");
  root.Write("tree/b/c/Target.TXT", "2");
  root.Write("elsewhere/hidden.txt", "3");
  fs::create_directory_symlink(root / "elsewhere", root / "tree/link");
  struct Case {
    const char* name;
    const char* expected;  // null: not found
  };
  // hidden.txt can be reached only through the link, and c is the name of a folder, so neither is
  // found.
  const Case kCases[] = {
      {"target.txt", "tree/b/c/Target.TXT"},
      {"ONE.TXT", "tree/a/one.txt"},
      {"hidden.txt", nullptr},
      {"c", nullptr},
  };
  for (const Case& c : kCases) {
    // The marker text shows that a failed search leaves the output string alone.
    std::string found = "untouched";
    const BOOL hit = FindFile(c.name, (root / "tree").c_str(), found);
    EXPECT_EQ(hit != 0, c.expected != nullptr) << c.name;
    EXPECT_EQ(found, c.expected ? root / c.expected : "untouched") << c.name;
  }
}

TEST(SearchForFileLocation, GivesTheFirstMatchingEntry) {
  TempFolder root;
  fs::create_directories(root / "data.txt.d");
  root.Write("notes.TXT", "n");
  std::string path;
  EXPECT_TRUE(SearchForFileLocation((root / "*.txt").c_str(), &path));
  EXPECT_EQ(path, root / "notes.TXT");
  EXPECT_TRUE(SearchForFileLocation((root / "data*").c_str(), &path));
  EXPECT_EQ(path, root / "data.txt.d");
  // With the last argument true a folder does not count as a match, and the path from the earlier
  // call must not survive the failure.
  EXPECT_FALSE(SearchForFileLocation((root / "data*").c_str(), &path, true));
  EXPECT_EQ(path, "");
  // The output pointer may be omitted when only existence matters.
  EXPECT_TRUE(SearchForFileLocation((root / "NOTES.txt").c_str()));
}

TEST(CFindFileItr, ListsMatchingEntriesWithTheirAttributes) {
  TempFolder root;
  root.Write("plain", "p");
  chmod(root.Write("locked.txt", "l").c_str(), 0444);
  fs::create_directories(root / "folder");
  fs::create_directory_symlink(root / "folder", root / "link");

  // A map, because the order in which a folder lists its entries is not fixed.
  std::map<std::string, DWORD> listed;
  // The pattern "*.*" also takes names without a dot, such as plain, as on Windows.
  for (CFindFileItr it((root / "*.*").c_str()); it.CurrentItem(); it.Next()) {
    listed[it.GetFileName()] = it.GetAttributes();
    EXPECT_EQ(it.GetFullPath(), root / it.GetFileName());
  }
  // A link to a folder is listed as a normal entry, not as a directory. The comparison is exact,
  // so the entries for the folder itself and its parent must not appear either.
  const std::map<std::string, DWORD> expected = {
      {"plain", FILE_ATTRIBUTE_NORMAL},
      {"locked.txt", FILE_ATTRIBUTE_READONLY},
      {"folder", FILE_ATTRIBUTE_DIRECTORY},
      {"link", FILE_ATTRIBUTE_NORMAL},
  };
  EXPECT_EQ(listed, expected);

  CFindFileItr locked((root / "LOCKED.*").c_str());
  ASSERT_TRUE(locked.CurrentItem());
  // Clearing the read-only attribute changes the file on disk: mode 0444 becomes 0644, with write
  // permission for the owner only. The iterator's own copy of the attributes must follow.
  EXPECT_TRUE(locked.SetAttributes(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(locked.GetAttributes(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(fs::status(root / "locked.txt").permissions(), fs::perms(0644));
  EXPECT_FALSE(locked.Next());
  // A folder that does not exist gives an iterator without a current item.
  EXPECT_FALSE(CFindFileItr((root / "missing/*").c_str()).CurrentItem());
}

TEST(CFindFileItr, APatternWithoutFolderSearchesTheCurrentFolder) {
  TempFolder root;
  root.Write("here.txt", "h");
  const fs::path previous = fs::current_path();
  fs::current_path(root.Path());
  CFindFileItr it("*.txt");
  // Read while the working folder is still the test's, and only if something was found. The path
  // carries no folder because the pattern had none.
  const std::string fullPath = it.CurrentItem() ? it.GetFullPath() : "";
  fs::current_path(previous);
  EXPECT_EQ(fullPath, "here.txt");
}
