// The error dialog on screen: its headline, its support message and layout, and the
// text it copies.

#include "filing/dialogs/frm_error.h"
#include "platform/win/widget_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the dialog modally and calls `whileShown` once it is up, then closes it.
void RunModal(FrmError& dialog, const std::function<void()>& whileShown) {
  // The zero timer is queued before exec() blocks and fires once the modal event loop runs, so
  // whileShown sees the dialog on screen. The captures by reference hold because exec() is still
  // on the stack when the lambda runs.
  QTimer::singleShot(0, &dialog, [&] {
    whileShown();
    // This click is what lets exec() return; a case that skipped it would hang. The button is
    // found by its object name, so renaming it in the dialog breaks this helper.
    dialog.findChild<QPushButton*>("m_oBtnOK")->click();
  });
  dialog.exec();
}

std::string Headline(FrmError& dialog) {
  return dialog.findChild<QLabel*>("m_oShortMessage")->text().toStdString();
}

TEST(FrmError, ShowsTheHeadlineOfTheStage) {
  // Stages 0 to 2 each have a headline. Stage 7 has none and must leave the label empty, not show
  // a neighbouring text.
  const struct {
    SHORT stage;
    const char* headline;
  } kCases[] = {
      {0, "A problem occurred while preparing your tax return for transmission"},
      {1, "A problem occurred while transmitting your tax return"},
      {2, "A problem occurred while receiving a response to your tax return"},
      {7, ""},
  };
  for (const auto& c : kCases) {
    FrmError dialog;
    dialog.ErrorStage = c.stage;
    std::string shown;
    // The headline is read during the modal run and copied into a std::string, so the comparison
    // after closing needs nothing from the dialog.
    RunModal(dialog, [&] { shown = Headline(dialog); });
    EXPECT_EQ(shown, c.headline) << c.stage;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "DOZ Error");
  }
}

TEST(FrmError, WritesNegativeNumbersAlsoInHexadecimal) {
  // The hexadecimal is the two's complement of the number in 32 bits: 4294967296 - 2147220503 =
  // 2147746793, which is 800403E9. A positive number such as 9 gets no bracket.
  const struct {
    LONG number;
    const char* firstLine;
  } kCases[] = {
      {-2147220503, "Error number: -2147220503 (800403E9)"},
      {9, "Error number: 9"},
  };
  for (const auto& c : kCases) {
    FrmError dialog;
    dialog.ErrNumber = c.number;
    dialog.ErrSource = "Skeiner";
    dialog.ErrDescription = "GetValue failed to get MONEY - Overflow";
    // The dialog is never shown here: the support message must come from the three fields alone,
    // its lines joined by \r\n.
    EXPECT_EQ(dialog.SupportMessage().toStdString(),
              std::string(c.firstLine) +
                  "\r\nSource: Skeiner\r\nGetValue failed to get MONEY - Overflow");
  }
}

// Positions in pixels, 15 twips each: the OK button moves below the support message,
// which takes the OK button's place; the dialog grows by as much and moves up.
TEST(FrmError, MakesRoomForTheSupportMessage) {
  FrmError dialog;
  // A top of 200 leaves room to move up by the full 76 pixels, so the limit at the screen's top
  // plays no part.
  dialog.setGeometry(300, 200, dialog.width(), dialog.height());
  dialog.show();
  auto* support = dialog.findChild<QPlainTextEdit*>("m_oSupportMessage");
  auto* ok = dialog.findChild<QPushButton*>("m_oBtnOK");
  auto* copy = dialog.findChild<QPushButton*>("m_oBtnCopy");
  auto* check = dialog.findChild<QCheckBox*>("m_oChkSupport");
  ASSERT_EQ(dialog.height(), 70);
  ASSERT_EQ(ok->geometry(), QRect(32, 32, 73, 25));
  ASSERT_FALSE(support->isVisible());

  check->setChecked(true);
  EXPECT_TRUE(support->isVisible());
  EXPECT_EQ(support->geometry(), QRect(8, 32, 385, 65));
  // The shift is 108 - 32 = 76 pixels, and the Copy button, the check box (36 to 112) and the
  // height (70 to 146) change by the same amount.
  EXPECT_EQ(ok->y(), 108);
  EXPECT_EQ(copy->y(), 108);
  EXPECT_EQ(check->y(), 112);
  EXPECT_EQ(dialog.height(), 146);
  // Moving up by the growth keeps the lower edge in place: 200 + 70 and 124 + 146 are both 270.
  EXPECT_EQ(dialog.geometry().top(), 200 - 76);

  check->setChecked(false);
  EXPECT_FALSE(support->isVisible());
  // At 80 the hidden box lies below the 70 pixel high dialog, which leaves 32 to the OK button
  // again.
  EXPECT_EQ(support->y(), 80);
  EXPECT_EQ(ok->y(), 32);
  EXPECT_EQ(check->y(), 36);
  EXPECT_EQ(dialog.height(), 70);
  EXPECT_EQ(dialog.geometry().top(), 200);
}

TEST(FrmError, NeverMovesAboveTheTopOfTheScreen) {
  FrmError dialog;
  // From a top of 10 the full move would end at 10 - 76 = -66, so the expected 0 comes from the
  // limit.
  dialog.setGeometry(300, 10, dialog.width(), dialog.height());
  dialog.show();
  dialog.findChild<QCheckBox*>("m_oChkSupport")->setChecked(true);
  EXPECT_EQ(dialog.geometry().top(), 0);
}

TEST(FrmError, CopiesTheHeadlineAndTheTickedSupportMessage) {
  FrmError dialog;
  dialog.ErrorStage = 1;
  dialog.ErrNumber = 9;
  dialog.ErrSource = "Skeiner";
  dialog.ErrDescription = "TransmitXML failed to send";
  QString plain;
  QString withSupport;
  RunModal(dialog, [&] {
    auto* copy = dialog.findChild<QPushButton*>("m_oBtnCopy");
    // Each copy replaces the clipboard, so the first text is saved before the box is ticked and
    // Copy is clicked again.
    copy->click();
    plain = QGuiApplication::clipboard()->text();
    dialog.findChild<QCheckBox*>("m_oChkSupport")->setChecked(true);
    copy->click();
    withSupport = QGuiApplication::clipboard()->text();
  });
  const QString stamp = QStringLiteral(
      "^Error reported by DOZ \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n\r\n"
      "A problem occurred while transmitting your tax return");
  // The closing $ directly after the headline proves that an unticked support message stays out of
  // the copied text. Time and date are matched as digits, so the test does not depend on the
  // clock.
  EXPECT_TRUE(QRegularExpression(stamp + "$").match(plain).hasMatch()) << plain.toStdString();
  EXPECT_TRUE(QRegularExpression(stamp + "\r\nError number: 9\r\nSource: Skeiner\r\n"
                                         "TransmitXML failed to send$")
                  .match(withSupport)
                  .hasMatch())
      << withSupport.toStdString();
}

TEST(FrmError, BelongsToItsParentWindowOnly) {
  WNDCLASSA ownerClass = {};
  ownerClass.lpfnWndProc = &DefWindowProcA;
  ownerClass.lpszClassName = "FrmErrorTestOwner";
  ASSERT_NE(RegisterClassA(&ownerClass), 0);
  auto* owner = new QWidget;
  CREATESTRUCTA create = {};
  create.lpszClass = "FrmErrorTestOwner";
  create.lpszName = "Owner";
  create.cx = 200;
  create.cy = 100;
  // The dialog takes its parent as an HWND, so the owner widget needs a window of its own through
  // which it can be found again.
  const HWND ownerWindow = CreateWidgetWindow(owner, create);
  ASSERT_NE(ownerWindow, nullptr);

  for (HWND parent : {static_cast<HWND>(nullptr), ownerWindow}) {
    FrmError dialog;
    dialog.Parent = parent;
    QWidget* shownParent = nullptr;
    bool isWindow = false;
    RunModal(dialog, [&] {
      shownParent = dialog.parentWidget();
      // A Qt widget with a parent is normally drawn inside it; the dialog must stay a window of
      // its own with either parent.
      isWindow = dialog.isWindow();
    });
    EXPECT_EQ(shownParent, parent ? owner : nullptr);
    EXPECT_TRUE(isWindow);
  }
  // The window goes first, because a window class cannot be unregistered while a window of it
  // exists.
  DestroyWindow(ownerWindow);
  UnregisterClassA("FrmErrorTestOwner", nullptr);
}

}  // namespace
