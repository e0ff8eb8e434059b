#pragma once
// The record view over a temporary professional database, with hand-written import
// files given to its commands through the recording presenter's file dialog.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/tests/writer_fixture.h"

class ImportersTest : public WriterTest {
 protected:
  void TearDown() override {
    for (const std::string& file : files_) std::filesystem::remove(file);
    WriterTest::TearDown();
  }

  // A file of the lines, each ended by `lineEnd`.
  std::string File(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("import_" + std::to_string(getpid()) + "_" +
                               std::to_string(files_.size()) + ".txt"))
                                  .string();
    std::ofstream file(path, std::ios::binary);
    for (const std::string& line : lines) file << line << lineEnd;
    files_.push_back(path);
    return path;
  }

  void Import(UINT command, const std::string& path) {
    presenter_.QueueAnswer(path);
    ASSERT_TRUE(view_->OnCmdMsg(command));
  }
  void ImportProTax(const std::vector<std::string>& lines) { Import(ID_IMPORT_PROTAX, File(lines)); }

 private:
  std::vector<std::string> files_;
};
