#pragma once
// What the forms-data XML tests share: a window host that keeps box values and records
// the values handed to it, and a forms folder holding copies of a qvfgen template.

#include "forms/form_filler.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

using BoxValues = std::map<std::pair<int, int>, std::string>;

class ValuesFiller : public CFormFiller {
 public:
  void RequestForText(int id, int instance, CBoxText& text) override {
    const auto found = values.find({id, instance});
    text = found == values.end() ? "" : found->second.c_str();
  }
  int TextChanged(int id, int instance, CBoxText& text) override {
    changed[{id, instance}] = static_cast<const char*>(text);
    if (refuse) return 0;
    values[{id, instance}] = static_cast<const char*>(text);
    return 1;
  }

  BoxValues values;   // what the host holds
  BoxValues changed;  // what it was told
  bool refuse = false;
};

class FormXmlTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
  }
  void TearDown() override { SetPresenter(nullptr); }

  // A copy of the template two_pages.qvf in the forms folder: boxes 201-203 on page 1
  // (203 of instance 2), box 301 of instance 0 on page 2.
  std::string AddTemplate(const std::string& name) const {
    const std::string path = forms_ + "/" + name;
    std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/two_pages.qvf", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const RecordedMessageBox& box : presenter_.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  RecordingPresenter presenter_;
  TempFolder folder_;
  const std::string forms_ = [this] {
    std::filesystem::create_directory(folder_ / "forms");
    return folder_ / "forms";
  }();
};
