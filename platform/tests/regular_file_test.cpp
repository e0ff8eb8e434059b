/*
 * Checks ReadRegularFile by its two results, an errno value and the string it fills, on files made
 * in a temporary folder that lasts for one test. Success is 0 with the old string replaced; a
 * refusal leaves the string empty.
 */
#include "platform/files/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  RegularFileTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lomux-file-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~RegularFileTest() override {
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    // The temporary stream closes as this statement ends, so the bytes are in the file before a
    // caller reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string folder_;
};

TEST_F(RegularFileTest, ReadsTheWholeFile) {
  for (const std::size_t size : {0u, 1u, 4096u, 100000u}) {
    std::string contents(size, 'x');
    // Letters depend on position, so a lost or repeated block shows: offset 4096 holds 'o', as
    // 4096 % 26 is 14.
    for (std::size_t i = 0; i < size; ++i) contents[i] = static_cast<char>('a' + i % 26);
    std::string bytes = "left over";
    EXPECT_EQ(ReadRegularFile(Write("file", contents), bytes), 0) << size;
    EXPECT_EQ(bytes, contents) << size;
  }
}

// Such files give their size as 0 and still hold text.
TEST_F(RegularFileTest, ReadsAFileWhoseSizeIsUnknownToTheEnd) {
  std::string bytes;
  ASSERT_EQ(ReadRegularFile("/proc/self/status", bytes), 0);
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(bytes.back(), '\n');
}

TEST_F(RegularFileTest, RefusesWhatItCannotRead) {
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test.
  const std::string fifo = folder_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::size_t limit;
    int error;
  } kCases[] = {
      {folder_ + "/missing", kNoFileLimit, ENOENT},
      {folder_, kNoFileLimit, EISDIR},
      {fifo, kNoFileLimit, EINVAL},
      {Write("big", std::string(101, 'x')), 100, EFBIG},
  };
  for (const auto& c : kCases) {
    std::string bytes = "left over";
    EXPECT_EQ(ReadRegularFile(c.path, bytes, c.limit), c.error) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
  // The limit is inclusive: 100 bytes pass where 101 gave EFBIG.
  std::string bytes;
  EXPECT_EQ(ReadRegularFile(Write("limit", std::string(100, 'x')), bytes, 100), 0);
  EXPECT_EQ(bytes.size(), 100u);
}

}  // namespace
