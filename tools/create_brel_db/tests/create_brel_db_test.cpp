// create_brel_db on a file system that refuses the database's growth: the message names
// the file, and nothing is left behind that could pass for a database.

#include "platform/tests/run_command.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(CreateBrelDbTest, AFileSystemThatRefusesGrowthIsNamedAndLeavesNothing) {
  TempFolder folder;
  const std::string database = folder / "clients.db";
  // The shell's file-size limit, in blocks of 512 bytes, fails every write past it as a
  // full disk would; with SIGXFSZ ignored the write returns an error instead.
  const ProcessResult result = RunCommand("trap '' XFSZ; ulimit -f 64; " +
                                          Quoted(CREATE_BREL_DB) + " " + Quoted(database));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.output.starts_with("create_brel_db: ")) << result.output;
  EXPECT_TRUE(result.output.ends_with(": " + database + "\n")) << result.output;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
