#pragma once
// The filing road's world for a test: a fresh registry holding the consumer product's
// key, the storage engine and a copy of the online filing component registered by the
// real regsvr tool (the copy's folder holds the component as installed, with the tests'
// control files and box list over its own), a folder for the returns, one to serve as the
// temporary folder, and the program's own frame and record view in this process.

#include "app/filing/ir_mark_store.h"
#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "filing/tests/component_layout.h"
#include "platform/com/runtime.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace filing_test {

// One Qt application for the whole test program, whichever of its files include this.
inline testing::Environment* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "filing-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // What the folder holds, every level, as paths relative to it.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
      entries.push_back(std::filesystem::relative(entry.path(), path_).string());
    }
    return entries;
  }

 private:
  std::string path_;
};

inline void RegisterServer(const std::string& library) {
  const ProcessResult result = RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(library));
  ASSERT_EQ(result.exitCode, 0) << result.output;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A return of the Tax Return's node alone: the tax reference and the tax deducted
// (box 18.1), as the storage engine's file format writes them.
inline std::string SmallReturn(const std::string& taxReference, const std::string& taxDeducted) {
  return "<qvz version=\"1\"><node id=\"1\"><node id=\"5843\">"
         "<field id=\"11434\" type=\"text\">" + taxReference + "</field>"
         "<field id=\"5179\" type=\"real\">" + taxDeducted + "</field>"
         "</node></node></qvz>";
}

// The IRmark stored for the return file at `path`; nothing when there is no key for it.
inline std::optional<std::string> StoredIRMark(const std::string& path) {
  RegistryReset();
  const std::string key = std::string(filing::kConsumerProductKey) + "\\" + filing::kIRMarksKey +
                          "\\" + filing::IRMarkKeyPath(path);
  HKEY opened = nullptr;
  if (RegOpenKeyA(HKEY_LOCAL_MACHINE, key.c_str(), &opened) != ERROR_SUCCESS) return std::nullopt;
  RegCloseKey(opened);
  char mark[256] = {};
  LONG size = sizeof mark;
  if (RegQueryValueA(HKEY_LOCAL_MACHINE, key.c_str(), mark, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(mark);
}

class FilingRoadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    RegisterServer(OSTREL_LIBRARY);
    RegisterComponentCopy();
    HKEY product = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, filing::kConsumerProductKey, &product),
              ERROR_SUCCESS);
    RegCloseKey(product);
    view_ = OpenHiddenRecordView(app_);
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    UnregisterClassA(kMainWindowClass, nullptr);
    CoUninitialize();
  }

  std::string WriteReturn(const std::string& name, const std::string& content) {
    const std::string path = returns_ / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
  }

  CBrelConverterView& View() { return *view_; }

  TempRegistry registry_;
  TempFolder component_;
  TempFolder returns_;
  TempFolder temporary_;

 private:
  void RegisterComponentCopy() {
    namespace fs = std::filesystem;
    const std::string library = LayOutComponent(component_.Path());
    fs::copy(FILING_FIXTURES, component_.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    RegisterServer(library);
  }

  FrameApp app_;
  CBrelConverterView* view_ = nullptr;
};

}  // namespace filing_test
