#pragma once
// A test with the storage engine registered by the real regsvr tool in a fresh
// registry, COM started, and a folder for the test's .qvz files.

#include "ostrel/ostrel_interfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class RegisteredEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const ProcessResult registered =
        RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(OSTREL_LIBRARY));
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    std::string pattern = (std::filesystem::temp_directory_path() / "qvz-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes `bytes` to a new file of the test's folder and gives its path.
  std::string WriteFile(std::string_view bytes) {
    const std::string path = folder_ + "/file" + std::to_string(++files_) + ".qvz";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  const std::string& Folder() const { return folder_; }

  // The description of the engine's last failure on this thread.
  static std::string ErrorDescription() {
    ComPtr<IErrorInfo> errorInfo;
    if (GetErrorInfo(0, errorInfo.Out()) != S_OK) return "(no error information)";
    BstrHolder description;
    errorInfo->GetDescription(description.Out());
    return AnsiFromBstr(description.Get());
  }

 private:
  TempRegistry registry_;
  std::string folder_;
  int files_ = 0;
};
