// The program's help: its page beside the program opens from Help > Help, and F1 on the
// invalid-tax-reference message opens that page at the message's topic.

#include "app/filing/driver_messages.h"
#include "app/shell/converter_app.h"
#include "app/shell/main_frame.h"
#include "app/tests/program_frame.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/recording_desktop.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_presenter.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The Qt application is the one main_frame_test.cpp sets up for this test program.

// Both pages are built beside the programs, as this test is.
QString BuiltFile(const char* name) {
  return QFileInfo(QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf8(name))
      .absoluteFilePath();
}

QString Content(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(OpenHiddenRecordView(app_), nullptr);
    SetPresenter(&presenter_);
  }
  void TearDown() override {
    SetPresenter(nullptr);
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    UnregisterClassA(kMainWindowClass, nullptr);
  }

  TempRegistry registry_;
  CBrelConverterApp app_;
  QtPresenter presenter_;
  RecordingDesktop desktop_;
};

TEST_F(HelpTest, HelpOnTheMenuOpensTheProgramsPage) {
  auto* frame = static_cast<CMainFrame*>(app_.m_pMainWnd);
  auto* window = qobject_cast<QMainWindow*>(frame->GetWidget());
  ASSERT_NE(window, nullptr);
  // The menu bar is made when the window is first seen.
  window->show();
  ProcessPendingEvents();
  QAction* help = nullptr;
  for (QAction* menu : window->menuBar()->actions()) {
    if (menu->text() != QStringLiteral("&Help")) continue;
    for (QAction* item : menu->menu()->actions()) {
      if (item->text() == QStringLiteral("&Help")) help = item;
    }
  }
  ASSERT_NE(help, nullptr);
  help->trigger();
  ASSERT_EQ(desktop_.opened.size(), 1u);
  EXPECT_EQ(desktop_.opened[0].toLocalFile(), BuiltFile("FendrakeLomux.html"));
  EXPECT_EQ(desktop_.opened[0].fragment(), QString());
  EXPECT_TRUE(Content(BuiltFile("FendrakeLomux.html"))
                  .contains(QStringLiteral("<h1>Fendrake Lomux help</h1>")));
}

TEST_F(HelpTest, F1OnTheInvalidTaxReferenceMessageOpensItsTopic) {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(box->defaultButton(), &press);
    box->defaultButton()->click();
  });
  AfxMessageBox(filing::kInvalidTaxReference, MB_OK, filing::kInvalidTaxReferenceHelp);
  ASSERT_EQ(desktop_.opened.size(), 1u);
  EXPECT_EQ(desktop_.opened[0].toLocalFile(), BuiltFile("FendrakeLomux.html"));
  EXPECT_EQ(desktop_.opened[0].fragment(), QStringLiteral("context-106"));

  // The topic is there, and it is the filing dialog's topic word for word.
  const QString page = Content(BuiltFile("FendrakeLomux.html"));
  const QString topic = page.section(QStringLiteral("<div id=\"context-106\">"), 1)
                            .section(QStringLiteral("</div>"), 0, 0)
                            .trimmed();
  EXPECT_TRUE(topic.startsWith(QStringLiteral(
      "<h2 id=\"tax-reference\">What tax reference should I use?</h2>")))
      << topic.toStdString();
  EXPECT_TRUE(Content(BuiltFile("Fendrake Lomux.html")).contains(topic));
}

}  // namespace
