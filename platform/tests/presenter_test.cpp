/*
 * Checks that message boxes and the file, folder and print dialogs go to the presenter that
 * SetPresenter installed, and what each kind does with them. The recording and headless presenters
 * answer from a queue, used up in order, and fall back to the default button or to cancel once it
 * is empty. The Qt presenter shows real dialogs, which a callback set up before the call drives
 * from inside their modal loop. Presenters belong to the tests and are installed by plain pointer,
 * so each must live as long as its dialogs. The Qt tests also need a QApplication that already
 * exists.
 */
#include "platform/print/print_dialog.h"
#include "platform/win/headless_presenter.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_presenter.h"
#include "platform/win/recording_presenter.h"
#include "platform/tests/recording_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Installs a presenter for one test and puts the environment's back afterwards.
class PresenterTest : public testing::Test {
 protected:
  // A presenter local to the test is already destroyed here, so the pointer to it must go before
  // another dialog is asked for. Unsetting the variable keeps one test's value from choosing the
  // presenter in the next.
  void TearDown() override {
    SetPresenter(nullptr);
    unsetenv("LOMUX_PRESENTER");
  }
};

TEST_F(PresenterTest, RecordingPresenterRecordsEachBoxAndItsAnswer) {
  // One answer for three boxes: the first takes "No", and the other two find the queue empty and
  // take their only button, OK.
  RecordingPresenter presenter({"No"});
  SetPresenter(&presenter);
  SetApplicationTitle("Fendrake Lomux");

  EXPECT_EQ(MessageBoxA(nullptr, "Replace it?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  // This call has no caption argument, so the box gets the application title set above.
  EXPECT_EQ(AfxMessageBox("Done.", MB_OK | MB_ICONINFORMATION), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "Failed", nullptr, MB_ICONERROR), IDOK);

  const std::vector<RecordedMessageBox>& boxes = presenter.MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Question");
  EXPECT_EQ(boxes[0].text, "Replace it?");
  // The type is recorded in parts: MB_YESNO | MB_ICONQUESTION comes back as the button set here
  // and the icon below.
  EXPECT_EQ(boxes[0].buttons, MB_YESNO);
  EXPECT_EQ(boxes[0].icon, MB_ICONQUESTION);
  EXPECT_EQ(boxes[0].answer, IDNO);
  EXPECT_EQ(boxes[1].caption, "Fendrake Lomux");
  EXPECT_EQ(boxes[1].icon, MB_ICONINFORMATION);
  EXPECT_EQ(boxes[2].caption, "Error") << "a null caption, as Windows shows it";
  EXPECT_EQ(boxes[2].icon, MB_ICONERROR);
}

TEST_F(PresenterTest, AnswersAreGivenButtonsOrTheDefaultButton) {
  struct Case {
    UINT type;
    const char* answer;  // null: none queued
    int chosen;
  };
  // The default counts through the box's own buttons: with MB_YESNOCANCEL, MB_DEFBUTTON3 is
  // Cancel. Answers name a button in upper or lower case, and win over the default.
  const Case kCases[] = {
      {MB_OK, nullptr, IDOK},
      {MB_YESNO, nullptr, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON3, nullptr, IDOK},  // no third button: the first
      {MB_YESNO | MB_DEFBUTTON2, "", IDNO},          // an empty answer takes the default
      {MB_YESNO, "NO", IDNO},
      {MB_OKCANCEL, "cancel", IDCANCEL},
      {MB_YESNOCANCEL, "yes", IDYES},
  };
  for (const Case& c : kCases) {
    // A new presenter for each case, so that no answer or record is carried over to the next one.
    RecordingPresenter presenter;
    if (c.answer != nullptr) presenter.QueueAnswer(c.answer);
    SetPresenter(&presenter);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.chosen)
        << "type " << c.type << " answer " << (c.answer ? c.answer : "none");
  }
}

TEST_F(PresenterTest, BadAnswersAndButtonSetsAreRefused) {
  RecordingPresenter presenter({"yes"});
  SetPresenter(&presenter);
  // "yes" is no button of an OK box. It throws instead of falling back to the default, so a list
  // of answers out of step with the dialogs is noticed.
  EXPECT_THROW(MessageBoxA(nullptr, "text", "caption", MB_OK), std::invalid_argument);

  const UINT kAbortRetryIgnore = 0x2;
  // A button set the presenters do not offer gives 0, which is no button's id and is how
  // MessageBox reports failure.
  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", kAbortRetryIgnore), 0);
  // Neither the answer that threw nor the refused button set leaves a record.
  EXPECT_TRUE(presenter.MessageBoxes().empty());
}

TEST_F(PresenterTest, FileDialogsTakePathsOrCancel) {
  // Three answers for four dialogs: a path, the word for cancelling, and an empty answer, which
  // cancels too because a file dialog has no default button to take.
  RecordingPresenter presenter({"/tmp/My Return.qvz", "cancel", ""});
  SetPresenter(&presenter);
  FileDialogRequest request;
  request.title = "Open a return";
  request.filter = "Returns (*.qvz)|*.qvz||";
  request.defaultExtension = "qvz";

  EXPECT_EQ(ChooseFileName(request), "/tmp/My Return.qvz");
  EXPECT_EQ(ChooseFileName(request), std::nullopt);
  EXPECT_EQ(ChooseFileName(request), std::nullopt);
  EXPECT_EQ(ChooseFileName(request), std::nullopt) << "no answers left";

  // Cancelled dialogs are recorded as well, so all four calls count.
  ASSERT_EQ(presenter.FileDialogs().size(), 4u);
  EXPECT_EQ(presenter.FileDialogs()[0].request.title, "Open a return");
  EXPECT_EQ(presenter.FileDialogs()[0].answer, "/tmp/My Return.qvz");
}

TEST_F(PresenterTest, HeadlessPresenterWritesOneParseableLinePerDialog) {
  std::ostringstream out;
  HeadlessPresenter presenter({"no", "/tmp/a \"b\".qvz", "maybe"}, out);
  SetPresenter(&presenter);
  SetApplicationTitle("Lomux");

  // Line breaks, tabs, quotes and backslashes are escaped, which keeps each dialog on one line.
  // Text is read as Windows-1252 and written as UTF-8: byte 80 is the euro sign and becomes E2 82
  // AC, while the control character 01 is spelled out as an escape.
  EXPECT_EQ(MessageBoxA(nullptr, "Line one\nC:\\path \"quoted\"\t\x80\x01", "Fendrake Lomux",
                        MB_YESNOCANCEL | MB_ICONWARNING),
            IDNO);
  FileDialogRequest request;
  request.mode = FileDialogMode::Save;
  request.title = "Save";
  request.filter = "Returns|*.qvz";
  request.defaultExtension = "qvz";
  request.initialFolder = "/tmp";
  EXPECT_EQ(ChooseFileName(request), "/tmp/a \"b\".qvz");
  // "maybe" is used up and its line is written, with answer=invalid, before the exception leaves.
  // The next box therefore finds the queue empty and takes its second button, Cancel.
  EXPECT_THROW(MessageBoxA(nullptr, "Sure?", "Check", MB_OKCANCEL), std::invalid_argument);
  EXPECT_EQ(MessageBoxA(nullptr, "Gone", "Info", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  // The help context, 106, adds a help field to the line; boxes without one have no such field.
  EXPECT_EQ(AfxMessageBox("Bad", MB_OK, 106), IDOK);
  EXPECT_EQ(ChooseFolderName({nullptr, "Open", "/home", ""}), std::nullopt);
  // MB_ICONHAND and MB_ICONERROR are the same value, hence "error" in the line.
  MessageBeep(MB_ICONHAND);

  EXPECT_EQ(
      out.str(),
      "message-box caption=\"Fendrake Lomux\" text=\"Line one\\nC:\\\\path "
      "\\\"quoted\\\"\\t\xE2\x82\xAC\\x01\" buttons=yes,no,cancel icon=warning answer=no\n"
      "file-dialog mode=save title=\"Save\" filter=\"Returns|*.qvz\" extension=\"qvz\" "
      "folder=\"/tmp\" answer=\"/tmp/a \\\"b\\\".qvz\"\n"
      "message-box caption=\"Check\" text=\"Sure?\" buttons=ok,cancel icon=none "
      "answer=invalid\n"
      "message-box caption=\"Info\" text=\"Gone\" buttons=ok,cancel icon=none answer=cancel\n"
      "message-box caption=\"Lomux\" text=\"Bad\" buttons=ok icon=none help=106 answer=ok\n"
      "folder-dialog title=\"Open\" root=\"/home\" folder=\"\" answer=cancel\n"
      "beep icon=error\n");
}

TEST_F(PresenterTest, HeadlessPrintDialogConfirmsPrintsToAFileOrCancels) {
  std::ostringstream out;
  // "ok" confirms the dialog as it stands, any other text here is the file to print to, and an
  // empty queue cancels.
  HeadlessPresenter presenter({"ok", "/tmp/form.pdf"}, out);
  SetPresenter(&presenter);
  PRINTDLGA dialog;
  dialog.Flags = PD_COLLATE | PD_RETURNDC | PD_NOSELECTION;
  dialog.nFromPage = 1;
  dialog.nToPage = 3;
  dialog.nMinPage = 1;
  dialog.nMaxPage = 3;
  dialog.nCopies = 2;

  ASSERT_TRUE(PrintDlgA(&dialog));
  ASSERT_NE(dialog.hDC, nullptr);
  // The structure keeps 2 while the device context makes 1. If both said 2, a caller that prints
  // the document twice would get four copies.
  EXPECT_EQ(dialog.nCopies, 2) << "the copies are the caller's to make";
  EXPECT_EQ(dialog.hDC->copyCount(), 1);
  EXPECT_TRUE(dialog.Flags & PD_COLLATE);
  // With PD_RETURNDC the device context is the caller's to delete after each success. The field is
  // cleared too, so that the null check after the cancelled call tells whether that call made one.
  DeleteDC(dialog.hDC);
  dialog.hDC = nullptr;

  ASSERT_TRUE(PrintDlgA(&dialog));
  EXPECT_EQ(dialog.devNames.output, "/tmp/form.pdf");
  EXPECT_EQ(dialog.hDC->outputFormat(), QPrinter::PdfFormat);
  DeleteDC(dialog.hDC);
  dialog.hDC = nullptr;

  EXPECT_FALSE(PrintDlgA(&dialog)) << "no answers left";
  EXPECT_EQ(dialog.hDC, nullptr);
  EXPECT_EQ(out.str(),
            "print-dialog pages=1-3 from=1 to=3 copies=2 collate=yes answer=ok\n"
            "print-dialog pages=1-3 from=1 to=3 copies=2 collate=yes answer=\"/tmp/form.pdf\"\n"
            "print-dialog pages=1-3 from=1 to=3 copies=2 collate=yes answer=cancel\n");
}

TEST_F(PresenterTest, EnvironmentChoosesThePresenterAndItsAnswers) {
  // After the colon comes the queue of answers, split at commas: "no" for the first box, then the
  // path for the file dialog.
  setenv("LOMUX_PRESENTER", "headless:no,/tmp/x.qvz", 1);
  std::unique_ptr<Presenter> presenter = PresenterFromEnvironment();
  SetPresenter(presenter.get());

  // A headless presenter made from the environment writes to standard error, so the capture must
  // begin before the first dialog.
  testing::internal::CaptureStderr();
  int first = MessageBoxA(nullptr, "Go on?", "Lomux", MB_YESNO);
  std::optional<std::string> path = ChooseFileName({});
  int third = MessageBoxA(nullptr, "Again?", "Lomux", MB_YESNO | MB_DEFBUTTON2);
  std::string written = testing::internal::GetCapturedStderr();

  EXPECT_EQ(first, IDNO);
  EXPECT_EQ(path, "/tmp/x.qvz");
  EXPECT_EQ(third, IDNO);
  EXPECT_EQ(written,
            "message-box caption=\"Lomux\" text=\"Go on?\" buttons=yes,no icon=none answer=no\n"
            "file-dialog mode=open title=\"\" filter=\"\" extension=\"\" folder=\"\" "
            "answer=\"/tmp/x.qvz\"\n"
            "message-box caption=\"Lomux\" text=\"Again?\" buttons=yes,no icon=none answer=no\n");
}

TEST_F(PresenterTest, EnvironmentValuesAreCheckedAtOnce) {
  enum class Kind { Qt, Headless, Refused };
  struct Case {
    const char* value;
    Kind kind;
  };
  // An unset choice, the empty value, means Qt, and "qt" itself is not a name that is known.
  // "headless" must be the whole word or be followed by a colon, so "headlessly" is refused.
  const Case kCases[] = {
      {"", Kind::Qt},        {"headless", Kind::Headless},  {"headless:", Kind::Headless},
      {"qt", Kind::Refused}, {"headlessly", Kind::Refused},
  };
  for (const Case& c : kCases) {
    setenv("LOMUX_PRESENTER", c.value, 1);
    if (c.kind == Kind::Refused) {
      EXPECT_THROW(PresenterFromEnvironment(), std::invalid_argument) << c.value;
      continue;
    }
    std::unique_ptr<Presenter> presenter = PresenterFromEnvironment();
    // Both casts are checked for each value, so a presenter of neither kind fails too.
    EXPECT_EQ(dynamic_cast<QtPresenter*>(presenter.get()) != nullptr, c.kind == Kind::Qt)
        << c.value;
    EXPECT_EQ(dynamic_cast<HeadlessPresenter*>(presenter.get()) != nullptr,
              c.kind == Kind::Headless)
        << c.value;
  }
}

// Runs `act` on the modal dialog that the next call opens.
template <class Dialog, class Act>
void WhenDialogOpens(Act act) {
  // A zero timer fires only once an event loop runs, here the one the modal dialog starts. So this
  // must be called before the call that opens the dialog, which blocks until `act` closes it.
  // Whatever `act` refers to must still be alive then.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST_F(PresenterTest, QtPresenterShowsTheBoxAndGivesTheButtonClicked) {
  QtPresenter presenter;
  SetPresenter(&presenter);
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  // The values are copied out because the box is looked at only while it is open; the checks come
  // after the call has returned.
  WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
    title = box.windowTitle();
    text = box.text();
    icon = box.icon();
    buttons = static_cast<int>(box.buttons().size());
    box.defaultButton()->click();
  });

  // The literal is split because a hex escape takes every hex digit after it: unsplit, the 5 would
  // become part of the escape.
  EXPECT_EQ(MessageBoxA(nullptr,
                        "Pay \x80"
                        "5?",
                        "Lomux", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
            IDNO);
  EXPECT_EQ(title, QString("Lomux"));
  EXPECT_EQ(text, QString::fromUtf8("Pay \xE2\x82\xAC"
                                    "5?"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(buttons, 3);
}

// F1 in a box with a help context opens that topic of the application's help page with
// the desktop's handler; a missing page is said in a box of its own.
TEST_F(PresenterTest, F1InAQtMessageBoxOpensItsHelpTopic) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString page = folder.filePath(QStringLiteral("Help Page.html"));
  QFile(page).open(QIODevice::WriteOnly);
  const std::string missing = folder.filePath(QStringLiteral("missing.html")).toStdString();
  const struct {
    DWORD helpContext;
    std::string helpFile;
    const char* opened;  // the fragment of the page opened; null: nothing opened
    // Context 0 means no topic, so F1 does nothing even though the page exists.
    const char* said;    // null: nothing said
  } kCases[] = {
      {106, page.toStdString(), "context-106", nullptr},
      {0, page.toStdString(), nullptr, nullptr},
      {106, missing, nullptr, "Cannot find the help file"},
  };
  for (const auto& c : kCases) {
    RecordingDesktop desktop;
    RecordingPresenter recorder;
    // The box under test is shown by a QtPresenter called directly, so this one gets only the
    // message about a missing page. As a real box, that message would wait for a click that nobody
    // makes.
    SetPresenter(&recorder);  // for what the help says
    SetApplicationHelpFile(c.helpFile);
    WhenDialogOpens<QMessageBox>([](QMessageBox& box) {
      // Pressed on the focused button, the key reaches the box.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
      // sendEvent returns after the key is handled, so the help has been asked for before the
      // click closes the box.
      QApplication::sendEvent(box.defaultButton(), &press);
      box.defaultButton()->click();
    });
    EXPECT_EQ(QtPresenter().ShowMessageBox({nullptr, "Lomux", "Bad", MB_OK, c.helpContext}), IDOK);
    if (c.opened != nullptr) {
      ASSERT_EQ(desktop.opened.size(), 1u) << c.helpContext;
      EXPECT_EQ(desktop.opened[0].toLocalFile(), page);
      EXPECT_EQ(desktop.opened[0].fragment(), QString::fromLatin1(c.opened));
    } else {
      EXPECT_TRUE(desktop.opened.empty()) << c.helpContext << c.helpFile;
    }
    ASSERT_EQ(recorder.MessageBoxes().size(), c.said ? 1u : 0u) << c.helpFile;
    if (c.said) {
      EXPECT_EQ(recorder.MessageBoxes()[0].text,
                std::string(c.said) + " \"" + c.helpFile + "\".");
    }
  }
  // The help file is set for the whole application and TearDown does not clear it.
  SetApplicationHelpFile("");
}

TEST_F(PresenterTest, QtPresenterFileDialogTakesFiltersAndDefaultExtension) {
  QtPresenter presenter;
  SetPresenter(&presenter);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QStringList filters;
  WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    // Chosen without an extension, so the ".qvz" in the result can come only from
    // defaultExtension.
    dialog.selectFile(folder.filePath("return"));
    // QFileDialog makes accept() protected; it is public in QDialog, and being virtual it still
    // runs the file dialog's own.
    static_cast<QDialog&>(dialog).accept();
  });
  FileDialogRequest request;
  request.mode = FileDialogMode::Save;
  request.filter = "Returns (*.qvz)|*.qvz|All files|*.*||";
  request.defaultExtension = "qvz";
  request.initialFolder = folder.path().toStdString();

  EXPECT_EQ(ChooseFileName(request), folder.filePath("return.qvz").toStdString());
  // The filter is pairs of name and pattern. "All files" gets its pattern added in brackets, while
  // "Returns (*.qvz)" already shows it and stays as it is.
  EXPECT_EQ(filters, (QStringList{"Returns (*.qvz)", "All files (*.*)"}));
}

TEST_F(PresenterTest, QtPresenterFolderDialogChoosesFolders) {
  QtPresenter presenter;
  SetPresenter(&presenter);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Starts as another mode, so that Directory can come only from the dialog.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
    mode = dialog.fileMode();
    dialog.selectFile(folder.path());
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(ChooseFolderName({nullptr, "Open", "", folder.path().toStdString()}),
            folder.path().toStdString());
  EXPECT_EQ(mode, QFileDialog::Directory);
}

TEST_F(PresenterTest, QtPresenterPrintDialogOffersThePagesAsked) {
  QtPresenter presenter;
  SetPresenter(&presenter);
  QPrinter printer;
  PrintDialogRequest request;
  request.printer = &printer;
  request.minPage = 1;
  request.maxPage = 4;
  request.selection = false;
  std::pair<int, int> pages;
  // Starts as the opposite of what is expected, so the last check fails if the callback never ran.
  bool selection = true;
  WhenDialogOpens<QPrintDialog>([&](QPrintDialog& dialog) {
    pages = {dialog.minPage(), dialog.maxPage()};
    selection = dialog.testOption(QAbstractPrintDialog::PrintSelection);
    dialog.reject();
  });
  EXPECT_FALSE(ChoosePrintSettings(request));
  EXPECT_EQ(pages, std::make_pair(1, 4));
  EXPECT_FALSE(selection);
}

}  // namespace
