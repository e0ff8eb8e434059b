// The converter's SubmitReturn: which Gateway the filing dialog is given, and what the
// dialog holds when it comes up.

#include "filing/converter/module_state.h"
#include "filing/converter/xml_converter.h"
#include "filing/dialogs/frm_lomux.h"
#include "filing/gateway/filing_settings.h"
#include "filing/tests/error_dialog_watcher.h"
#include "platform/com/runtime.h"
#include "platform/tests/hive_lock_holder.h"
#include "platform/tests/temp_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr char kLive[] = "https://secure.gateway.gov.uk/submission/ggsubmission.asp";
constexpr char kDevelopment[] = "https://secure.dev.gateway.gov.uk/submission/ggsubmission.asp";

struct SeenDialog {
  FilingDialogProperties properties;
  bool hasSkeiner = false;
  std::string title;
};

class SubmitReturnTest : public testing::Test {
 protected:
  void SetUp() override {
    InitialiseModuleState();
    ThisThreadState().yearOfAssessment = 2004;
  }
  // Calls SubmitReturn and, when the dialog comes up, notes what it holds and closes it.
  std::optional<SeenDialog> Submit(const VARIANT& target) {
    std::optional<SeenDialog> seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<FrmLomux*>(widget);
        if (!dialog || !dialog->isVisible()) continue;
        seen = SeenDialog{dialog->Properties(), static_cast<bool>(dialog->Skeiner),
                          dialog->windowTitle().toStdString()};
        dialog->findChild<QPushButton*>("btnClose")->click();
      }
    });
    closer.start(10);
    VariantHolder file("/tmp/message.xml");
    VariantHolder missing;
    missing.vt = VT_ERROR;
    EXPECT_EQ(converter_->SubmitReturn(file, target, 0, missing), S_OK);
    return seen;
  }

  TempRegistry registry_;
  ComPtr<_XMLConverter> converter_ = ComPtr<_XMLConverter>::Attach(new XMLConverter);
};

TEST(SubmissionEndpoint, FollowsTheURLSetting) {
  EXPECT_EQ(SubmissionEndpoint("TPVS"), "https://secure.tpvs.hmrc.gov.uk/SA100/post.slt");
  EXPECT_EQ(SubmissionEndpoint("VSIPS"), kDevelopment);
  EXPECT_EQ(SubmissionEndpoint(""), kLive);
  EXPECT_EQ(SubmissionEndpoint("vsips"), kLive);
}

TEST_F(SubmitReturnTest, GivesTheDialogTheCallersTargetOrTheSettingsGateway) {
  RegWriteValue("URL", "VSIPS", SettingScope::Base);
  const struct {
    const char* target;
    const char* expected;
  } kCases[] = {
      {"", kDevelopment},
      {"https://127.0.0.1:1/x", "https://127.0.0.1:1/x"},
  };
  for (const auto& c : kCases) {
    const std::optional<SeenDialog> seen = Submit(VariantHolder(c.target));
    ASSERT_TRUE(seen.has_value()) << c.target;
    EXPECT_EQ(seen->properties.SubmitToURL, c.expected);
    EXPECT_EQ(seen->properties.SubmitFile, "/tmp/message.xml");
    EXPECT_TRUE(seen->properties.UsingGovTalk);
    EXPECT_TRUE(seen->hasSkeiner);
    EXPECT_EQ(seen->title, "Fendrake Lomux");
  }
}

// A failure report on screen runs its own loop; no filing dialog opens inside it.
TEST_F(SubmitReturnTest, DoesNothingWhileAReportIsInProgress) {
  ThisThreadState().reportInProgress = true;
  EXPECT_FALSE(Submit(VariantHolder("")).has_value());
  ThisThreadState().reportInProgress = false;
}

// The Gateway's address cannot be read while another program holds the registry: the
// user is told, no filing dialog opens, and the caller learns that nothing was submitted.
TEST_F(SubmitReturnTest, ARegistryInUseIsReportedAndFailsTheCall) {
  RegWriteValue("URL", "VSIPS", SettingScope::Base);
  const ErrorDialogWatcher dialogs;
  const HiveLockHolder holder(registry_.Folder(), "current_user.db", "BEGIN EXCLUSIVE");
  VariantHolder file("/tmp/message.xml");
  VariantHolder missing;
  missing.vt = VT_ERROR;
  EXPECT_EQ(converter_->SubmitReturn(file, VariantHolder(""), 0, missing), kRegistryInUse);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_THAT(dialogs.Shown()[0].support,
              testing::HasSubstr("SubmitReturn failed to get URL from registry - the registry "
                                 "is in use by another program"));
}

}  // namespace
