/*
 * Exercises the dialog helpers and controls with real Qt widgets. A RecordingPresenter stands in
 * for message boxes, beeps and folder dialogs, so tests can queue answers and inspect what was
 * asked without anyone at the screen. The tests also change process-wide settings, namely the
 * application palette, the help file and the handler for file URLs, and set them back at the end.
 */
#include "platform/win/colors.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "platform/win/string_table.h"
#include "util/data_checks.h"
#include "util/dir_dialog.h"
#include "util/edit_restricted.h"
#include "util/help_topics.h"
#include "util/message_wnd.h"
#include "util/tests/temp_folder.h"
#include "util/tests/test_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr UINT kNeedText = 61001;
constexpr UINT kTooLong = 61002;
constexpr StringResource kStrings[] = {
    {kNeedText, "Please enter a name."},
    {kTooLong, "The name is too long."},
};
// Lets the tests pass message numbers where the functions expect string resources.
const StringTable kStringTable(kStrings);

// Installs a recording presenter for as long as the object lives. The destructor withdraws it
// before the member is destroyed, so the global pointer does not outlive it. Scopes should not
// overlap, since the end of either one leaves no presenter set.
class PresenterScope {
 public:
  PresenterScope() { SetPresenter(&presenter); }
  ~PresenterScope() { SetPresenter(nullptr); }
  RecordingPresenter presenter;
};

TEST(CMessageWnd, IsARaisedPanelCentredInItsParent) {
  const QPalette before = QApplication::palette();
  // Each role gets a colour of its own, so a pixel's colour tells which role painted it.
  QPalette test = before;
  test.setColor(QPalette::Button, QColor(200, 200, 100));
  test.setColor(QPalette::Light, QColor(255, 0, 0));
  test.setColor(QPalette::Shadow, QColor(0, 0, 255));
  test.setColor(QPalette::Midlight, QColor(0, 255, 0));
  test.setColor(QPalette::Dark, QColor(255, 0, 255));
  test.setColor(QPalette::WindowText, QColor(0, 0, 0));
  QApplication::setPalette(test);
  {
    TestDialog parent;
    CMessageWnd plain(parent.Handle(), "Please wait");
    CMessageWnd withIcon(parent.Handle(), "Please wait",
                         QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    QWidget* face = plain.GetWidget();
    ASSERT_NE(face, nullptr);
    // The icon widens the panel by exactly 40 pixels and must not change its height.
    EXPECT_EQ(withIcon.GetWidget()->width(), face->width() + 40);
    EXPECT_EQ(face->height(), withIcon.GetWidget()->height());
    // Halving both sides forgives a difference of one pixel between neighbouring values, which odd
    // widths can cause.
    EXPECT_EQ(face->geometry().center().x() / 2, QRect(0, 0, 400, 300).center().x() / 2);
    EXPECT_EQ(face->x(), (400 - face->width()) / 2);
    EXPECT_EQ(face->y(), (300 - face->height()) / 2);

    const QImage image = face->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    struct Pixel { int x, y; QColor colour; const char* what; };
    // The outer edge is Light at the left and top and Shadow at the right and bottom; the inner
    // one is Midlight and Dark. The corner samples fix who wins there: top right is Shadow, bottom
    // left is Light.
    const Pixel kPixels[] = {
        {0, h - 1, QColor(255, 0, 0), "outer left"},     {0, 0, QColor(255, 0, 0), "outer corner"},
        {w - 2, 0, QColor(255, 0, 0), "outer top"},      {w - 1, 0, QColor(0, 0, 255), "outer right"},
        {w - 1, h - 1, QColor(0, 0, 255), "outer bottom"}, {1, 1, QColor(0, 255, 0), "inner top left"},
        {w - 2, h - 2, QColor(255, 0, 255), "inner bottom right"}, {3, 3, QColor(200, 200, 100), "face"},
    };
    for (const Pixel& p : kPixels) EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour) << p.what;
    // Looks along the middle row for the leftmost pixel that is not the face colour, skipping the
    // two edge lines on each side. Starting from the full width makes a panel without text fail
    // the check.
    int inkFrom = w;
    for (int x = 2; x < w - 2; ++x) {
      if (image.pixelColor(x, h / 2) != QColor(200, 200, 100)) inkFrom = std::min(inkFrom, x);
    }
    EXPECT_NEAR(inkFrom, 25, 3);  // the text, centred with 25 pixels either side
    const QImage iconImage = withIcon.GetWidget()->grab().toImage();
    EXPECT_NE(iconImage.pixelColor(14 + 16, h / 2), QColor(200, 200, 100));  // the icon
  }
  QApplication::setPalette(before);
}

TEST(CEditRestricted, TakesOnlyTheAllowedCharacters) {
  PresenterScope scope;
  CEditRestricted edit;
  edit.SetEditRestrictions("0123456789");
  edit.show();
  // Of these keys only the letter is refused, which accounts for the single beep checked below.
  // Backspace still edits, although it is not in the list.
  QTest::keyClicks(&edit, "5.a7");
  EXPECT_EQ(edit.text(), "5.7");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "5.");
  EXPECT_EQ(scope.presenter.Beeps(), std::vector<UINT>{MB_ICONHAND});
  // Given a number, the control takes the allowed characters from the string table.
  edit.SetEditRestrictions(kNeedText);
  EXPECT_EQ(edit.GetEditRestrictions(), "Please enter a name.");
}

TEST(CDirDialog, GivesTheFolderChosenInsideTheRoot) {
  TempFolder temp;
  const std::string root = temp.Path() + "/root";
  std::filesystem::create_directories(root + "/inner");
  struct Case { std::string rootFolder; std::string answer; BOOL result; std::string path; };
  // The answer is what the folder dialog returns. The root itself counts as inside; its parent
  // does not, nor does "root/../elsewhere", which begins with the root's text but leads out of it.
  // A missing root fails even with an answer queued, and an empty root sets no limit.
  const Case kCases[] = {
      {root, root + "/inner", 1, root + "/inner"},
      {root, root, 1, root},
      {root, "cancel", 0, ""},
      {root, temp.Path(), 0, ""},
      {root, root + "/../elsewhere", 0, ""},
      {temp.Path() + "/missing", root, 0, ""},
      {"", "/", 1, "/"},
  };
  for (const Case& c : kCases) {
    PresenterScope scope;
    scope.presenter.QueueAnswer(c.answer);
    CDirDialog dialog("Choose", nullptr);
    dialog.rootFolder = c.rootFolder;
    EXPECT_EQ(dialog.DoBrowse(), c.result) << c.answer;
    EXPECT_EQ(dialog.path, c.path) << c.answer;
  }
  PresenterScope scope;
  // Only the recorded request matters here: an empty title is replaced by "Open", and the initial
  // folder is passed on.
  CDirDialog untitled("", nullptr);
  untitled.initialFolder = root;
  untitled.DoBrowse();
  ASSERT_EQ(scope.presenter.FolderDialogs().size(), 1u);
  EXPECT_EQ(scope.presenter.FolderDialogs()[0].request.title, "Open");
  EXPECT_EQ(scope.presenter.FolderDialogs()[0].request.initialFolder, root);
}

TEST(DataChecks, EmptyOrBlankTextFailsWithTheMessageAndTheFocus) {
  for (const char* text : {"", "  \t "}) {
    PresenterScope scope;
    TestDialog dialog;
    auto* edit = dialog.Add<QLineEdit>(7);
    // The check looks at the string it is given, not at this text, which is here so that the
    // selection can be seen.
    edit->setText("typed");
    dialog.Activate();
    CDataExchange exchange(dialog.Handle(), TRUE);
    std::string value = text;
    EXPECT_THROW(DDV_NonEmptyText(&exchange, value, 7, kNeedText), CUserException);
    ASSERT_EQ(scope.presenter.MessageBoxes().size(), 1u);
    EXPECT_EQ(scope.presenter.MessageBoxes()[0].text, "Please enter a name.");
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "typed");
  }
  PresenterScope scope;
  TestDialog dialog;
  dialog.Add<QLineEdit>(7);
  std::string value = "  Jo ";
  // TRUE means the dialog is being saved. The value is then trimmed in place, so "  Jo " becomes
  // "Jo".
  CDataExchange saving(dialog.Handle(), TRUE);
  DDV_NonEmptyText(&saving, value, 7, kNeedText);
  EXPECT_EQ(value, "Jo");
  std::string empty;
  // While loading, an empty value is accepted, since the user has not typed anything yet.
  CDataExchange loading(dialog.Handle(), FALSE);
  DDV_NonEmptyText(&loading, empty, 7, kNeedText);
  EXPECT_TRUE(scope.presenter.MessageBoxes().empty());
}

TEST(DataChecks, MaxCharsFailsOnlyPastTheLimit) {
  PresenterScope scope;
  TestDialog dialog;
  dialog.Add<QLineEdit>(8)->setText("12345");
  CDataExchange exchange(dialog.Handle(), TRUE);
  // The length comes from the control: 5 characters pass a limit of 5 and fail a limit of 4.
  DDV_MaxChars(&exchange, 8, kTooLong, 5);
  EXPECT_TRUE(scope.presenter.MessageBoxes().empty());
  EXPECT_THROW(DDV_MaxChars(&exchange, 8, kTooLong, 4), CUserException);
  ASSERT_EQ(scope.presenter.MessageBoxes().size(), 1u);
  EXPECT_EQ(scope.presenter.MessageBoxes()[0].text, "The name is too long.");
}

TEST(ShowUnderConstruction, ShowsItsTextsAndClosesByOk) {
  QStringList seen;
  // ShowUnderConstruction does not return until its dialog closes, so the inspection is queued
  // first and runs inside the dialog's own event loop. The click at its end is what lets the call
  // return.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen << dialog->windowTitle();
    for (const QLabel* label : dialog->findChildren<QLabel*>()) seen << label->text();
    dialog->findChild<QPushButton*>()->click();
  });
  ShowUnderConstruction(nullptr);
  EXPECT_EQ(seen, QStringList({"Under Construction", "Sorry!",
                               "This feature is under construction at present. Please try again "
                               "with the next version."}));
}

// Receives the URLs that would otherwise open in a browser. QDesktopServices calls the slot by its
// name, so the class needs Q_OBJECT, and the moc output is included at the end of the file.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TEST(ShowHelp, OpensTheTopicPageBesideTheHelpFile) {
  TempFolder temp;
  std::filesystem::create_directories(temp.Path() + "/Dialogs");
  std::ofstream(temp.Path() + "/Help.html") << "<html></html>";
  std::ofstream(temp.Path() + "/Dialogs/120.htm") << "<html></html>";
  SetApplicationHelpFile(temp.Path() + "/Help.html");
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "Open");
  PresenterScope scope;

  // The number becomes "Dialogs/120.htm" in the folder of the help file.
  ShowDialogHelp(120);
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), temp.Path() + "/Dialogs/120.htm");
  // Backslashes are turned into slashes. The page does not exist, so a message box names it and no
  // URL is opened.
  ShowHelp("Dialogs\\121.htm");
  ASSERT_EQ(scope.presenter.MessageBoxes().size(), 1u);
  EXPECT_EQ(scope.presenter.MessageBoxes()[0].text,
            "Cannot find the help file \"" + temp.Path() + "/Dialogs/121.htm\".");
  // Removed while the catcher still exists, as the handler refers to it.
  QDesktopServices::unsetUrlHandler("file");
  SetApplicationHelpFile("");
}

}  // namespace

#include "controls_test.moc"
