#include "platform/files/replace_file.h"

#include "platform/tests/child_process.h"
#include "platform/tests/other_users.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

using other_users::kNobody;

class ReplaceFileTest : public ::testing::Test {
 protected:
  ReplaceFileTest() {
    std::string pattern = (fs::temp_directory_path() / "lomux-replace-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~ReplaceFileTest() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // A device node to save over. Root gets one of its own (the null device's numbers), so
  // that a fault here could never replace the system's; anyone else gets /dev/null, in a
  // folder they cannot write. Empty when root cannot make a node.
  std::string Device() const {
    if (geteuid() != 0) return "/dev/null";
    const std::string path = Path("device");
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? path : "";
  }
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }
  // Every name under the folder, links not followed.
  std::size_t AllEntryCount() const {
    return static_cast<std::size_t>(
        std::distance(fs::recursive_directory_iterator(folder_), {}));
  }

  std::string folder_;
};

TEST_F(ReplaceFileTest, ReplacesTheFileBehindALinkAndKeepsItsPermissions) {
  const std::string file = Write("file", "old");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  fs::create_symlink(file, Path("link"));
  EXPECT_FALSE(ReplaceFile(Path("link"), "new"));
  EXPECT_TRUE(fs::is_symlink(Path("link")));
  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  EXPECT_EQ(EntryCount(), 2u);
}

// In a sticky folder open to all, as the system's temporary folder is, another user may
// plant a link at the name about to be written. One made by neither the writer nor the
// folder's owner is refused, a folder's as much as the file's own, and nothing is
// written anywhere; elsewhere, and the writer's own, are followed.
TEST_F(ReplaceFileTest, FollowsALinkInASharedFolderOnlyWhenTheWriterOrTheFoldersOwnerMadeIt) {
  if (!other_users::CanMakeFilesOfOtherUsers()) GTEST_SKIP() << "only root can give a link to another user";
  const std::string file = Write("file", "old");
  for (const char* folder : {"shared", "another's shared", "private"}) {
    fs::create_directory(Path(folder));
  }
  ASSERT_EQ(chmod(Path("shared").c_str(), 01777), 0);
  ASSERT_EQ(chmod(Path("another's shared").c_str(), 01777), 0);
  ASSERT_EQ(chown(Path("another's shared").c_str(), kNobody, kNobody), 0);
  const auto link = [this](const std::string& name, const std::string& target, uid_t owner) {
    fs::create_symlink(target, Path(name));
    EXPECT_EQ(lchown(Path(name).c_str(), owner, owner), 0) << name;
    return Path(name);
  };
  const struct {
    std::string path;
    int error;
  } kCases[] = {
      {link("shared/another's", file, kNobody), EACCES},
      {link("shared/another's folder", folder_, kNobody) + "/file", EACCES},
      {link("private/another's", Path("shared/another's"), 0), EACCES},
      {link("shared/another's dangling", Path("none"), kNobody), EACCES},
      {link("shared/own", file, 0), 0},
      {link("another's shared/its owner's", file, kNobody), 0},
      {link("private/another's to the file", file, kNobody), 0},
  };
  const std::size_t entries = AllEntryCount();
  for (const auto& c : kCases) {
    Write("file", "old");
    const std::error_code error = ReplaceFile(c.path, "new");
    EXPECT_EQ(error.value(), c.error) << c.path;
    EXPECT_EQ(Contents(file), c.error ? "old" : "new") << c.path;
    EXPECT_EQ(AllEntryCount(), entries) << c.path;
  }
  EXPECT_EQ(ReplaceFile(kCases[0].path, "new").message(), "Permission denied");
  // A dangling link of the writer's own is still replaced by a file.
  const std::string dangling = link("shared/own dangling", Path("none"), 0);
  EXPECT_FALSE(ReplaceFile(dangling, "new"));
  EXPECT_EQ(fs::symlink_status(dangling).type(), fs::file_type::regular);
}

// A rename asks only for the folder's permission, yet a file the writer may not write is
// refused as an open for writing would be, and left as it was; once writable, it is
// replaced. Root may write any file, so the writer is another user, in a folder of theirs.
TEST_F(ReplaceFileTest, RefusesAFileTheWriterMayNotWrite) {
  const bool root = geteuid() == 0;
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  fs::create_directory(Path("writer's"));
  const std::string file = Write("writer's/file", "kept");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  if (root) {
    ASSERT_EQ(chown(Path("writer's").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
  }
  const ChildOutcome outcome = RunInChild(
      [&] {
        if (root && !other_users::BecomeNobody()) {
          return std::string("cannot become another user");
        }
        const std::error_code refused = ReplaceFile(file, "new");
        std::string seen = refused.message() + "; " + Contents(file) + "; ";
        const std::size_t entries = AllEntryCount();
        chmod(file.c_str(), 0644);
        const std::error_code written = ReplaceFile(file, "new");
        return seen + std::to_string(entries) + " entries; " +
               (written ? written.message() : "written") + "; " + Contents(file);
      },
      std::chrono::seconds(30));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.answer, "Permission denied; kept; 2 entries; written; new");
}

// A FIFO, a device or a folder would be swapped for a plain file: each stays as it was.
TEST_F(ReplaceFileTest, RefusesATargetThatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  fs::create_symlink(Path("fifo"), Path("link to fifo"));
  const std::string device = Device();
  if (device.empty()) GTEST_SKIP() << "no device node to save over";
  const struct {
    std::string path;
    int error;
  } kCases[] = {
      {Path("fifo"), EINVAL},
      {Path("link to fifo"), EINVAL},
      {device, EINVAL},
      {Path("folder"), EISDIR},
  };
  for (const auto& c : kCases) {
    const std::error_code error = ReplaceFile(c.path, "new");
    EXPECT_EQ(error.value(), c.error) << c.path;
    EXPECT_EQ(error == std::errc::invalid_argument, c.error == EINVAL) << c.path;
    FileReplacement replacement(c.path);
    EXPECT_EQ(replacement.Error(), error) << c.path;
    EXPECT_EQ(replacement.Write("more"), error) << c.path;
    EXPECT_EQ(replacement.Commit(), error) << c.path;
  }
  EXPECT_EQ(ReplaceFile(Path("fifo"), "new").message(), "not a regular file");
  EXPECT_TRUE(fs::is_fifo(Path("fifo")));
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_TRUE(fs::is_empty(Path("folder")));
  EXPECT_EQ(EntryCount(), geteuid() == 0 ? 4u : 3u);
}

// The temporary files of a writer killed during a save go at the next save of that
// target; a running writer's stay, and so do other files that merely look alike.
TEST_F(ReplaceFileTest, RemovesTheLeftoversOfWritersThatNoLongerRun) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string live = std::to_string(getpid());

  const std::string target = Write("data.xml", "old");
  const std::string deadWriters[] = {Write("data.xml." + dead + ".0.tmp", "cut"),
                                     Write("data.xml." + dead + ".17.tmp", "cut")};
  const std::string kept[] = {
      Write("data.xml." + live + ".0.tmp", "being written"),
      Write("other.xml." + dead + ".0.tmp", "another target's"),
      Write("data.xml." + dead + ".tmp", "not a name of ours"),
      Write("data.xml." + dead + ".0.tmp.bak", "not a name of ours"),
  };
  EXPECT_FALSE(ReplaceFile(target, "new"));
  EXPECT_EQ(Contents(target), "new");
  for (const std::string& path : deadWriters) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

}  // namespace
