#pragma once
// A converter as its clients get one: the component laid out in a folder of its own
// with the control files of one test case beside it, registered by the real regsvr
// tool and created through COM by class identifier. The filing program's window, the
// stand-in FormContent and a watcher that answers the error dialog are ready.

#include "filing/converter/xml_converter_interface.h"
#include "filing/tests/box_query_window.h"
#include "filing/tests/component_layout.h"
#include "filing/tests/error_dialog_watcher.h"
#include "filing/tests/golden_message.h"
#include "filing/tests/scratch_folder.h"
#include "filing/tests/server_registration.h"
#include "platform/com/com_ptr.h"
#include "platform/com/runtime.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A text as the control files write it: lines end in CR LF.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text.append(line).append("\r\n");
  return text;
}

class ConverterTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", (state_ / "").c_str(), 1);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    RegisterServer(FAKE_FORM_CONTENT);
  }
  void TearDown() override {
    converter_.Reset();
    CoUninitialize();
    unsetenv("XDG_STATE_HOME");
  }

  // The component's folder holds the component as installed, and the files of
  // data/common and of data/<caseName>, each over the ones before; then the converter is
  // created.
  void UseCase(const std::string& caseName) {
    namespace fs = std::filesystem;
    const std::string library = LayOutComponent(component_.Path());
    for (const std::string& source : {std::string(FILING_TEST_DATA) + "/common",
                                      std::string(FILING_TEST_DATA) + "/" + caseName}) {
      fs::copy(source, component_.Path(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The shipped marker would hide the optional lines; a case that needs one writes it.
    fs::remove(component_ / "Govtalk");
    RegisterServer(library);
    ASSERT_EQ(CoCreateInstance(CLSID_XMLConverter, nullptr, CLSCTX_INPROC_SERVER, IID__XMLConverter,
                               converter_.OutVoid()),
              S_OK);
  }
  std::string CaseFile(const std::string& caseName, const std::string& name) const {
    return std::string(FILING_TEST_DATA) + "/" + caseName + "/" + name;
  }
  std::string Golden(const std::string& caseName, const std::string& name) const {
    return GoldenMessage(CaseFile(caseName, name));
  }

  SHORT ConvertQxToXML() {
    SHORT result = -1;
    VariantHolder target(Message());
    EXPECT_EQ(converter_->ConvertQxToXML(target, &result), S_OK);
    return result;
  }
  SHORT ConvertFFToXML(const std::string& formsData, bool person) {
    SHORT result = -1;
    VariantHolder source(formsData);
    VariantHolder target(Message());
    BstrHolder formsFolder = BstrFromAnsi(component_.Path());
    BSTR folder = formsFolder.Get();
    VARIANT_BOOL isPerson = person ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT_BOOL dummy = VARIANT_FALSE;
    EXPECT_EQ(converter_->ConvertFFToXML(source, target, &folder, &isPerson, &dummy, &result),
              S_OK);
    return result;
  }
  std::string Message() const { return output_ / "message.xml"; }
  std::string MessageText() const { return ReadFileBytes(Message()); }

  TempRegistry registry_;
  ScratchFolder component_;
  ScratchFolder output_;
  ScratchFolder state_;
  BoxQueryWindow window_;
  ErrorDialogWatcher dialogs_;
  ComPtr<_XMLConverter> converter_;
};
