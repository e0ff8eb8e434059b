// The temporary message file's folder when the temporary folder cannot hold one: the
// holder says it is not ready (the filing road then tells the user it cannot create
// temporary data) and makes nothing. Tests run as root, so a temporary folder under a
// regular file stands in for one that cannot be written.

#include "app/filing/temporary_message_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(TemporaryMessageFileFaults, AnUnusableTemporaryFolderMakesNothing) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("lomux-tmf-" + std::to_string(getpid()));
  std::filesystem::create_directory(scratch);
  std::ofstream(scratch / "plain") << "a file, not a folder";
  setenv("TMPDIR", (scratch / "plain").c_str(), 1);
  {
    const filing::TemporaryMessageFile message;
    EXPECT_FALSE(message.IsReady());
    EXPECT_TRUE(message.Path().empty());
  }
  unsetenv("TMPDIR");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch), {}), 1);
  std::filesystem::remove_all(scratch);
}

}  // namespace
