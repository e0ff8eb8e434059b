// File and folder built-ins, in a fresh temporary folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/tests/builtin_fixture.h"

namespace Tolk::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder whose name carries the process id, so test processes running
// side by side do not share files. Script calls take absolute paths inside it.
class BuiltinFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("builtin_file_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The iterator yields a folder before it descends into it, so adding the owner's rights here
    // comes in time to list and empty that folder. Without this, remove_all could leave entries
    // behind, and the throwing remove_all in SetUp could then fail on them.
    std::error_code ignored;  // read-only leftovers must not fail the next run
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder_, ignored);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // script runs. Binary mode keeps line ends as given.
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  // A missing file reads as "", the same as an empty one, so comparisons need a text that is not
  // empty to prove the file exists.
  std::string Read(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return text.str();
  }
  // A script text literal of the path of `name`.
  std::string Quoted(const std::string& name) const { return "\"" + Path(name) + "\""; }

  fs::path folder_;
};

TEST_F(BuiltinFileTest, ContentsAreWrittenAndReadWhole) {
  const ScriptOutcome outcome = RunBody("WriteFileContents(" + Quoted("a.txt") +
                                        ", \"one\" + CR() + LF() + \"two\");"
                                        "KeepText(LoadFileContents(" + Quoted("a.txt") + "));");
  ASSERT_TRUE(outcome.ran) << outcome.errorText;
  // Checked on disk as well as through the script, so that a change made in writing and undone in
  // reading would still show.
  EXPECT_EQ(Read("a.txt"), "one\r\ntwo");
  EXPECT_EQ(outcome.kept, std::vector<std::string>{"one\r\ntwo"});
}

TEST_F(BuiltinFileTest, FilesThatCannotBeReadOrWrittenStopTheScript) {
  // The first path has no file and the second no parent folder; both errors must name the path.
  for (const std::string& call : {"KeepText(LoadFileContents(" + Quoted("missing") + "));",
                                  "WriteFileContents(" + Quoted("no/such/folder") + ", \"x\");"}) {
    const ScriptOutcome outcome = RunBody(call);
    EXPECT_FALSE(outcome.ran) << call;
    EXPECT_EQ(outcome.errorCode, 5050) << call;
    EXPECT_NE(outcome.errorText.find(folder_.string()), std::string::npos) << outcome.errorText;
  }
}

// A device would be read until the memory ran out and a FIFO would hold the run; a file
// over the limit is refused before it is read.
TEST_F(BuiltinFileTest, LoadFileContentsReadsOnlyRegularFilesOfABoundedSize) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  Write("big", "");
  // Extends the empty file to 16777217 bytes, one more than 16 MiB, without writing any data. If
  // the limit is raised, this size must grow with it.
  ASSERT_EQ(truncate(Path("big").c_str(), 16 * 1024 * 1024 + 1), 0);
  const struct {
    std::string path;
    const char* reason;
  } kCases[] = {
      {Path("fifo"), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {Path("big"), "File too large"},
  };
  for (const auto& c : kCases) {
    const ScriptOutcome outcome = RunBody("KeepText(LoadFileContents(\"" + c.path + "\"));");
    EXPECT_FALSE(outcome.ran) << c.path;
    EXPECT_EQ(outcome.errorCode, 5050) << c.path;
    EXPECT_EQ(outcome.errorText, "Cannot read the file " + c.path + ": " + c.reason);
  }
}

TEST_F(BuiltinFileTest, ListFilesListsFilesOnly) {
  Write("a.txt", "");
  Write("b.dat", "");
  // Both folders match "*.txt" by name, so only a check of the entry's type keeps them out of the
  // lists.
  fs::create_directory(Path("folder.txt"));
  fs::create_directory(Path("locked.txt"));
  fs::permissions(Path("locked.txt"), fs::perms::owner_write, fs::perm_options::remove);
  const ScriptOutcome outcome = RunBody("KeepText(ListFiles(" + Quoted("*.*") + "));" +
                                        "KeepText(ListFiles(" + Quoted("*.txt") + "));");
  ASSERT_TRUE(outcome.ran) << outcome.errorText;
  // Either order passes, since a folder's entries come in no fixed order. The names are joined by
  // CR LF with none after the last.
  EXPECT_TRUE(outcome.kept[0] == "a.txt\r\nb.dat" || outcome.kept[0] == "b.dat\r\na.txt")
      << outcome.kept[0];
  EXPECT_EQ(outcome.kept[1], "a.txt");
}

TEST_F(BuiltinFileTest, ClearDirectoryEmptiesTheTreeButNeverFollowsLinks) {
  const fs::path outside = folder_ / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "precious";
  fs::create_directories(Path("tree/sub/deeper"));
  Write("tree/a.txt", "x");
  Write("tree/sub/deeper/b.txt", "x");
  // Deleting b.txt needs write permission on the folder that holds it, so for an ordinary user the
  // tree can be emptied only if the built-in first restores that permission.
  fs::permissions(Path("tree/sub/deeper"), fs::perms::owner_write, fs::perm_options::remove);
  // One link lies inside the tree and must go without its target being emptied; the other is
  // itself the argument and is refused.
  fs::create_directory_symlink(outside, Path("tree/link"));
  fs::create_directory_symlink(outside, Path("linked_tree"));

  const ScriptOutcome outcome = RunBody("KeepInt(ClearDirectory(" + Quoted("tree") + "));" +
                                        "KeepInt(ClearDirectory(" + Quoted("linked_tree") + "));" +
                                        "KeepInt(ClearDirectory(" + Quoted("none") + "));");
  ASSERT_TRUE(outcome.ran) << outcome.errorText;
  // The 0 is for the linked folder. A folder that does not exist counts as cleared and gives 1.
  EXPECT_EQ(outcome.kept, (std::vector<std::string>{"1", "0", "1"}));
  EXPECT_TRUE(fs::is_directory(Path("tree")));
  EXPECT_TRUE(fs::is_empty(Path("tree")));
  EXPECT_EQ(Read("outside/keep.txt"), "precious");
}

// The three moves depend on their order: the refused first one must leave from.txt in place for
// the second to move, and the third then fails because its source is gone.
TEST_F(BuiltinFileTest, MoveFileNeverReplacesAFile) {
  Write("from.txt", "new");
  Write("taken.txt", "old");
  const ScriptOutcome outcome = RunBody(
      "KeepInt(MoveFile(" + Quoted("from.txt") + ", " + Quoted("taken.txt") + "));" +
      "KeepInt(MoveFile(" + Quoted("from.txt") + ", " + Quoted("to.txt") + "));" +
      "KeepInt(MoveFile(" + Quoted("from.txt") + ", " + Quoted("again.txt") + "));");
  EXPECT_EQ(outcome.kept, (std::vector<std::string>{"0", "1", "0"}));
  EXPECT_EQ(Read("taken.txt"), "old");
  EXPECT_EQ(Read("to.txt"), "new");
}

TEST_F(BuiltinFileTest, FoldersAreMadeAndFileTimesShown) {
  Write("dated.txt", "");
  const ScriptOutcome outcome = RunBody(
      "KeepInt(CreateDirectory(" + Quoted("x/y/z") + "));" +
      "KeepText(GetFileDateTime(" + Quoted("dated.txt") + "));" +
      "KeepText(GetFileDateTime(" + Quoted("missing") + "));");
  ASSERT_TRUE(outcome.ran) << outcome.errorText;
  // Any nonzero result counts as success. The missing parents x and x/y are made along with z.
  EXPECT_NE(outcome.kept[0], "0");
  EXPECT_TRUE(fs::is_directory(Path("x/y/z")));
  // The file was written just now, so only the shape of its time can be checked: two-digit day and
  // month, four-digit year, no seconds. A missing file gives an empty text and lets the script go
  // on.
  EXPECT_THAT(outcome.kept[1], testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}"));
  EXPECT_EQ(outcome.kept[2], "");
}

}  // namespace
}  // namespace Tolk::test
