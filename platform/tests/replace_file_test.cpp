#include "platform/files/replace_file.h"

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
