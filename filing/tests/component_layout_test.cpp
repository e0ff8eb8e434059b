// The component laid out as installed, from the build's list of its files: the folder
// holds every file the component opens, and the filing dialog's Help finds its page there.

#include "filing/converter/xml_converter_interface.h"
#include "filing/tests/component_layout.h"
#include "filing/tests/scratch_folder.h"
#include "filing/tests/server_registration.h"
#include "platform/com/com_ptr.h"
#include "platform/com/invoke_by_name.h"
#include "platform/com/runtime.h"
#include "platform/tests/recording_desktop.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/recording_presenter.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every file the component opens from its own folder, as its code names them.
constexpr const char* kOpenedFiles[] = {
    "Reserved.csv",
    "Header.csv",
    "GovTalkDetails.csv",
    "Body.csv",
    "HeaderPartnership.csv",
    "GovTalkDetailsPartnership.csv",
    "BodyPartnership.csv",
    "Submission_Poll.xml",
    "Delete_Request.xml",
    "Data_Request.xml",
    "IRMarkBoxes.txt",
    "Govtalk",
    "Fendrake Lomux.html",
};

class ComponentLayoutTest : public testing::Test {
 protected:
  TempRegistry registry_;
  ScratchFolder component_;
};

TEST_F(ComponentLayoutTest, HoldsEveryFileTheComponentOpens) {
  LayOutComponent(component_.Path());
  for (const char* name : kOpenedFiles) {
    EXPECT_TRUE(std::filesystem::is_regular_file(component_ / name)) << name;
  }
}

// Help in the dialog that SubmitReturn shows opens the page beside the component's
// library: the page the build writes, not its template.
TEST_F(ComponentLayoutTest, HelpInTheFilingDialogOpensThePageBesideTheComponent) {
  RegisterServer(LayOutComponent(component_.Path()));
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    ComPtr<IDispatch> converter;
    ASSERT_EQ(CoCreateInstance(CLSID_XMLConverter, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               converter.OutVoid()),
              S_OK);
    RecordingDesktop desktop;
    RecordingPresenter presenter;  // for what Help says when it finds no page
    SetPresenter(&presenter);
    QTimer helper;
    QObject::connect(&helper, &QTimer::timeout, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != "frmLomux" || !widget->isVisible()) continue;
        widget->findChild<QPushButton*>("btnHelp")->click();
        // Help comes as a queued F1 key; it is handled before the dialog closes.
        QCoreApplication::sendPostedEvents(widget);
        widget->findChild<QPushButton*>("btnClose")->click();
      }
    });
    helper.start(10);
    VariantHolder file("x");
    EXPECT_EQ(
        InvokeByName(converter.Get(), "SubmitReturn", DISPATCH_METHOD, {&file}, nullptr, nullptr),
        S_OK);
    SetPresenter(nullptr);

    for (const RecordedMessageBox& box : presenter.MessageBoxes()) ADD_FAILURE() << box.text;
    ASSERT_EQ(desktop.opened.size(), 1u);
    const std::string page = component_ / "Fendrake Lomux.html";
    EXPECT_EQ(desktop.opened[0].toLocalFile().toStdString(), page);
    // The topic the build writes into the page.
    EXPECT_NE(ReadFileBytes(page).find("<h2 id=\"tax-reference\">"), std::string::npos);
  }
  CoUninitialize();
}

}  // namespace
