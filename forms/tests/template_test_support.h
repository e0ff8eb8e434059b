#pragma once
// What the template file tests share: a form whose document information they can see,
// loading from an exactly sized copy (so that the sanitizer catches any read past the
// end), and a presenter that records the message boxes.

#include "forms/form_invisible.h"
#include "forms/tests/template_encoder.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class OpenForm : public CFormInvisible {
 public:
  using CFormInvisible::CFormInvisible;
  using CFormInvisible::GetDocInfo;

  void OnFormLoaded() override { ++formLoadedCalls; }

  CDocInfo& Doc() const { return *GetDocInfo(); }
  const CPage& Page(std::size_t index) const { return Doc().pages[index]; }

  int formLoadedCalls = 0;
};

// A sound template: the header and properties, then `body`.
inline template_encoder::Bytes Template(const template_encoder::Header& header,
                                        const template_encoder::Bytes& body,
                                        std::string_view name = "SA100") {
  using namespace template_encoder;
  return Concat({Encode(header), Properties(name, header.propertiesLength), body});
}

inline int LoadBytes(CFormInvisible& form, const template_encoder::Bytes& bytes,
                     bool propertiesOnly = false) {
  const auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), exact.get());
  return form.LoadFormFromBuffer(exact.get(), static_cast<unsigned>(bytes.size()), propertiesOnly);
}

class TemplateTest : public testing::Test {
 protected:
  void SetUp() override { SetPresenter(&presenter_); }
  void TearDown() override { SetPresenter(nullptr); }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const RecordedMessageBox& box : presenter_.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  RecordingPresenter presenter_;
};

inline const std::string kLoadingError = "An error occured while loading";
