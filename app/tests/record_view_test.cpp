// The record view in the program's own frame: its form, the import progress bar and
// the import commands, which find no professional database open.

#include "app/returndata/converter_view.h"
#include "app/returndata/record_form.h"
#include "app/shell/main_frame.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/recording_presenter.h"

#include <QProgressBar>
#include <QWidget>

#include <QPrinter>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Runs the record view inside a main frame that starts hidden and observes it from outside:
// widgets through their dialog items, commands sent to the frame as WM_COMMAND, and message boxes
// caught by a recording presenter. The fixture makes a new application for each test and installs
// the presenter before the view opens. The Qt environment is registered during static
// initialisation, because Google Test must know it before the tests start, and it then owns the
// object.
const auto* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class RecordViewTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    view_ = OpenHiddenRecordView(app_);
    ASSERT_NE(view_, nullptr);
    frame_ = dynamic_cast<CMainFrame*>(app_.m_pMainWnd);
  }
  // Documents close and pending events are delivered while the presenter is still installed. Win32
  // does not unregister a class that still has windows, so that step follows, and the presenter
  // pointer is cleared before the member it points to is destroyed.
  void TearDown() override {
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    UnregisterClassA(kMainWindowClass, nullptr);
    SetPresenter(nullptr);
  }

  void ShowFrame() {
    frame_->ShowWindow(SW_SHOWNORMAL);
    ProcessPendingEvents();
  }

  TempRegistry registry_;
  RecordingPresenter presenter_;
  FrameApp app_;
  CMainFrame* frame_ = nullptr;
  CBrelConverterView* view_ = nullptr;
};

}  // namespace

TEST_F(RecordViewTest, ShowsNeitherTheImportProgressNorTheOpenButton) {
  // In Qt a child of a hidden window is not visible, so without this the checks below would pass
  // whatever the state of the items.
  ShowFrame();
  ASSERT_TRUE(view_->GetWidget()->isVisible());
  for (int item : {kImportProgressItem, kImportingLabelItem, kOpenButtonItem}) {
    QWidget* widget = view_->GetDlgItem(item);
    ASSERT_NE(widget, nullptr) << item;
    EXPECT_FALSE(widget->isVisible()) << item;
  }
  EXPECT_EQ(view_->DatabaseClientSet, nullptr);
}

TEST_F(RecordViewTest, ImportProgressStepsOnlyOnceStarted) {
  auto* bar = qobject_cast<QProgressBar*>(view_->GetDlgItem(kImportProgressItem));
  ASSERT_NE(bar, nullptr);

  view_->StepImportProgress();
  EXPECT_EQ(view_->ProgressStep, -1);
  EXPECT_EQ(bar->value(), 0);

  view_->ProgressStep = 0;
  // The bar shows the step before it is advanced: the first call displays 0 and leaves 1, the
  // third displays 2 and leaves 3.
  for (int step = 0; step < 3; ++step) {
    view_->StepImportProgress();
    EXPECT_EQ(bar->value(), step);
    EXPECT_EQ(view_->ProgressStep, step + 1);
  }

  // More rows than the bar has room for leave it full.
  view_->ProgressStep = 150;
  view_->StepImportProgress();
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(RecordViewTest, ImportCommandsSayTheDatabaseIsNotOpenAndWriteNothing) {
  struct Case {
    UINT command;
    int returnYear;
  };
  const Case kCases[] = {
      {ID_IMPORT_CSM_1998, 1998},       {ID_IMPORT_PROTAX, 2000},
      {ID_IMPORT_CSM_1999, 1999},       {ID_IMPORT_CSM_1997, 1997},
      {ID_IMPORT_RTF_MAIL_MERGE, 2000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    view_->ReturnYear = 2000;
    view_->HasData = 1;
    view_->ClientRow.SURNAME = "Smith";
    view_->EmployRowCount = 1;
    const std::size_t shown = presenter_.MessageBoxes().size();

    EXPECT_EQ(frame_->SendMessage(WM_COMMAND, c.command), 0);

    ASSERT_EQ(presenter_.MessageBoxes().size(), shown + 1);
    const RecordedMessageBox& box = presenter_.MessageBoxes().back();
    EXPECT_EQ(box.text, "Brel database not open...");
    EXPECT_EQ(box.buttons, MB_OK);
    EXPECT_TRUE(presenter_.FileDialogs().empty());
    // A refused command still sets the year: starting from 2000, ID_IMPORT_CSM_1998 leaves 1998.
    EXPECT_EQ(view_->ReturnYear, c.returnYear);
    EXPECT_EQ(view_->HasData, 1);
    EXPECT_EQ(view_->ClientRow.SURNAME, "Smith");
    EXPECT_EQ(view_->EmployRowCount, 1);
  }
}

TEST_F(RecordViewTest, PrintsTheFormOnAPage) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("record-view-" + std::to_string(getpid()) + ".pdf"))
          .string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  view_->PrintTo(printer);
  std::ifstream file(path, std::ios::binary);
  // The buffer starts as four zero bytes, so a missing or short file simply fails the comparison.
  std::string start(4, '\0');
  file.read(start.data(), 4);
  EXPECT_EQ(start, "%PDF");
  file.close();
  std::filesystem::remove(path);
}
