// The filing dialog on screen, without a Gateway: what it shows at load for the typed
// user's earlier attempt, how its boxes and buttons follow the user's input, its busy
// state, progress label, copied text and layout.

#include "filing/converter/module_state.h"
#include "filing/dialogs/frm_lomux.h"
#include "filing/gateway/filing_settings.h"
#include "platform/tests/hive_lock_holder.h"
#include "platform/tests/temp_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The year in the text is the thread's yearOfAssessment and the date is the stored FilingDate, so
// both must agree with what SetUp() and Remember() write. The comparison is exact, including the
// spaces that indent the lines.
constexpr char kAccepted[] =
    "An acceptance for your tax return for 2004 was received on 31/01/2005.\n\nIf you wish to "
    "resubmit your tax return for 2004,\n   check 'Clear previous filing attempt' and click "
    "'Continue'";
constexpr char kNotAccepted[] =
    "Your tax return for 2004 was filed but no acceptance has been received.\n\nAfter "
    "specifying the correct password:\n   click 'Continue' to check for an acceptance,\n   "
    "or check 'Clear previous filing attempt' and \n   click 'Continue' to resubmit your tax "
    "return";

// Shown when the stored attempt could not be read, which must stay distinct from the empty
// response that means there was no attempt.
constexpr char kPreviousFilingUnread[] =
    "Any earlier filing of your tax return for 2004 cannot be checked: the registry is in use "
    "by another program.\n\nWhen that program has finished,\n   click in the User ID box and "
    "leave it to try again";

class FrmLomuxTest : public testing::Test {
 protected:
  // The year is set after InitialiseModuleState(), so the initialisation cannot replace it, and
  // before a test stores or reads its PerYear settings. One test calls this again for each of its
  // cases.
  void SetUp() override {
    InitialiseModuleState();
    ThisThreadState().yearOfAssessment = 2004;
  }
  // The user's earlier attempt as the settings remember it; null values are not stored.
  static void Remember(const char* user, const char* utr, const char* id, const char* date) {
    const std::string key = user;
    if (utr) RegWriteValue(key + "\\UTR", utr, SettingScope::PerYear);
    if (id) RegWriteValue(key + "\\CorrelationID", id, SettingScope::PerYear);
    if (date) RegWriteValue(key + "\\FilingDate", date, SettingScope::PerYear);
  }
  // The constructor and show() run here, so settings that a test expects to see at load must be
  // written first. A second call replaces the dialog of the first.
  void Load() {
    dialog_ = std::make_unique<FrmLomux>();
    dialog_->show();
  }
  template <class T>
  T* Control(const char* name) const {
    T* control = dialog_->findChild<T*>(QString::fromLatin1(name));
    // A wrong name or type is reported here by name, before the caller uses the null pointer.
    // ASSERT_NE is not possible in a function that returns a value.
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* UserBox() const { return Control<QLineEdit>("txtUserName"); }
  QLineEdit* PasswordBox() const { return Control<QLineEdit>("txtPassword"); }
  QCheckBox* ClearBox() const { return Control<QCheckBox>("chkClearPrevious"); }
  QCheckBox* CheckBox() const { return Control<QCheckBox>("chkCheckPrevious"); }
  QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
  QString Response() const { return Control<QPlainTextEdit>("txtResponse")->toPlainText(); }
  // The event is sent straight to the box, so the lookup that follows leaving it does not depend
  // on the test window really having the focus.
  void LeaveUserBox() const {
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(UserBox(), &leaving);
  }

  TempRegistry registry_;
  // Declared after registry_ and so destroyed before it: the dialog never outlives the registry it
  // reads.
  std::unique_ptr<FrmLomux> dialog_;
};

TEST_F(FrmLomuxTest, LoadShowsTheTestUsersEarlierAttempt) {
  // An attempt counts only when both the tax reference and the identifier are stored; the date
  // then decides between the two messages. Continue is off only after an acceptance, as no box is
  // ticked yet.
  const struct {
    const char* name;
    const char* utr;
    const char* id;
    const char* date;
    const char* message;
    bool checkBoxes;
    bool canContinue;
  } kCases[] = {
      {"NoAttempt", nullptr, nullptr, nullptr, "", false, true},
      {"TaxReferenceOnly", "1234567890", nullptr, nullptr, "", false, true},
      {"IdentifierWithoutTaxReference", nullptr, "C0FFEE", "31/01/2005", "", false, true},
      {"Submitted", "1234567890", "C0FFEE", nullptr, kNotAccepted, true, true},
      {"Accepted", "1234567890", "C0FFEE", "31/01/2005", kAccepted, true, false},
  };
  for (const auto& c : kCases) {
    // Null values are not written, so leftovers would change a case: IdentifierWithoutTaxReference
    // would find the UTR stored by TaxReferenceOnly. A fresh registry for each case prevents that.
    TempRegistry registry;
    SetUp();
    RegWriteValue("TestUserName", "USER1", SettingScope::Base);
    RegWriteValue("TestPassword", "secret", SettingScope::Base);
    Remember("USER1", c.utr, c.id, c.date);
    Load();
    EXPECT_EQ(UserBox()->text(), "USER1") << c.name;
    EXPECT_EQ(PasswordBox()->text(), "secret") << c.name;
    EXPECT_EQ(PasswordBox()->echoMode(), QLineEdit::Password) << c.name;
    EXPECT_EQ(Response().toStdString(), c.message) << c.name;
    EXPECT_EQ(ClearBox()->isEnabled(), c.checkBoxes) << c.name;
    EXPECT_EQ(Button("btnContinue")->isEnabled(), c.canContinue) << c.name;
    // The identifier reaches the properties only together with a tax reference. C0FFEE without a
    // UTR must give an empty CorrelationID, although it is stored.
    EXPECT_EQ(dialog_->Properties().CorrelationID, c.utr && c.id ? c.id : "") << c.name;
  }
}

// A typed user's earlier attempt that the registry cannot give, another program holding
// it, is not taken for none: the dialog says so and goes on once it has been read.
TEST_F(FrmLomuxTest, AnEarlierAttemptInARegistryInUseIsNotTakenForNone) {
  // Stored before the lock is taken, since the holder below would block this write too.
  Remember("USER1", "1234567890", "C0FFEE", "31/01/2005");
  Load();
  QTest::keyClicks(UserBox(), "USER1");
  QTest::keyClicks(PasswordBox(), "PW");
  {
    // The exclusive transaction keeps others from the database until the holder goes out of scope
    // at the closing brace, so just this one attempt to read meets the lock.
    const HiveLockHolder holder(registry_.Folder(), "current_user.db", "BEGIN EXCLUSIVE");
    LeaveUserBox();
  }
  EXPECT_EQ(Response().toStdString(), kPreviousFilingUnread);
  // User ID and password are both filled, so it is the unread attempt alone that keeps Continue
  // disabled.
  EXPECT_FALSE(Button("btnContinue")->isEnabled());
  EXPECT_FALSE(ClearBox()->isEnabled());

  // Leaving the box again repeats the lookup with the lock gone; the user does not have to retype
  // the name or reopen the dialog.
  LeaveUserBox();
  EXPECT_EQ(Response().toStdString(), kAccepted);
  EXPECT_TRUE(ClearBox()->isEnabled());
}

TEST_F(FrmLomuxTest, TypedLettersBecomeCapitalsPastedTextKeepsItsCase) {
  Load();
  for (QLineEdit* box : {UserBox(), PasswordBox()}) {
    // Capitals are made from key strokes, not from the finished text: typing ab1z gives AB1Z, and
    // the pasted xy that follows stays small, which makes AB1Zxy.
    QTest::keyClicks(box, "ab1z");
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "AB1Zxy") << box->objectName().toStdString();
  }
}

// After an acceptance Continue waits for a ticked box; the two boxes never stay
// ticked together, and a click leaves Check offered together with Continue.
TEST_F(FrmLomuxTest, CheckBoxesDecideWhetherToContinueAfterAnAcceptance) {
  // No TestPassword is stored, so the password box starts empty and typing into it is what fills
  // both boxes for the first step.
  RegWriteValue("TestUserName", "USER1", SettingScope::Base);
  Remember("USER1", "1234567890", "C0FFEE", "31/01/2005");
  Load();
  QTest::keyClicks(PasswordBox(), "pw");
  enum Tick { None, Clear, Check };
  // The steps run in order on one dialog, each starting from the state the last one left. Ticking
  // Check must untick Clear and the reverse. After the last step neither is ticked, so Continue
  // goes off and takes the offer to check with it, unlike in the first step, where nothing was
  // clicked.
  const struct {
    const char* step;
    Tick click;
    bool clearTicked;
    bool checkTicked;
    bool continueEnabled;
    bool checkEnabled;
  } kSteps[] = {
      {"both boxes filled", None, false, false, false, true},
      {"tick Clear", Clear, true, false, true, true},
      {"tick Check", Check, false, true, true, true},
      {"tick Clear again", Clear, true, false, true, true},
      {"untick Clear", Clear, false, false, false, false},
  };
  for (const auto& s : kSteps) {
    // click() acts as the user does, toggling the box and raising its clicked signal. The step
    // with None only looks at the state.
    if (s.click == Clear) ClearBox()->click();
    if (s.click == Check) CheckBox()->click();
    EXPECT_EQ(ClearBox()->isChecked(), s.clearTicked) << s.step;
    EXPECT_EQ(CheckBox()->isChecked(), s.checkTicked) << s.step;
    EXPECT_EQ(Button("btnContinue")->isEnabled(), s.continueEnabled) << s.step;
    EXPECT_EQ(dialog_->CanContinue(), s.continueEnabled) << s.step;
    EXPECT_EQ(CheckBox()->isEnabled(), s.checkEnabled) << s.step;
  }
}

TEST_F(FrmLomuxTest, ContinueNeedsBothBoxesAndTheUserIdDecidesTheOfferToCheck) {
  Load();
  QTest::keyClicks(UserBox(), "U");
  EXPECT_FALSE(Button("btnContinue")->isEnabled());
  QTest::keyClicks(PasswordBox(), "P");
  EXPECT_TRUE(Button("btnContinue")->isEnabled());
  EXPECT_TRUE(CheckBox()->isEnabled());
  // Emptying the password disables Continue but leaves Check offered.
  PasswordBox()->clear();
  EXPECT_FALSE(Button("btnContinue")->isEnabled());
  EXPECT_TRUE(CheckBox()->isEnabled());
  // With the user ID empty there is nobody whose filing could be checked, so this is what
  // withdraws Check, whereas the missing password did not.
  UserBox()->clear();
  EXPECT_FALSE(CheckBox()->isEnabled());
}

TEST_F(FrmLomuxTest, BusyStateDisablesTheDialogAndEmptiesTheResponse) {
  RegWriteValue("TestUserName", "USER1", SettingScope::Base);
  RegWriteValue("TestPassword", "pw", SettingScope::Base);
  // A filing without an acceptance puts a message in the response box and enables Clear, so the
  // test can see the one emptied and the other disabled.
  Remember("USER1", "1234567890", "C0FFEE", nullptr);
  Load();
  EXPECT_TRUE(Button("btnCopy")->isEnabled());
  // The list is brought to the front first, so that the busy state has to put the text box back as
  // well as empty it.
  dialog_->ShowResponseList();
  dialog_->EnableDialog(false);
  EXPECT_TRUE(Response().isEmpty());
  EXPECT_TRUE(Control<QPlainTextEdit>("txtResponse")->isVisible());
  EXPECT_FALSE(Control<QListWidget>("lstResponse")->isVisible());
  for (const char* name : {"btnContinue", "btnHelp", "btnClose", "btnCopy", "btnView"}) {
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(UserBox()->isEnabled());
  EXPECT_FALSE(ClearBox()->isEnabled());
  // An assertion rather than an expectation, because the next line dereferences the cursor.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

  dialog_->EnableDialog(true);
  // Qt keeps override cursors on a stack; null here shows that the one set for the busy state was
  // taken off and no second one remains.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(ClearBox()->isEnabled());
  EXPECT_TRUE(Button("btnContinue")->isEnabled());
  // The busy state emptied the response, so there is nothing to copy even though the other buttons
  // are back.
  EXPECT_FALSE(Button("btnCopy")->isEnabled());
}

TEST_F(FrmLomuxTest, ProgressLabelShowsTheStage) {
  Load();
  auto* label = Control<QLabel>("lblProgess");
  // The steps share one label. The unknown stage 9 must leave the caption of the step before it
  // untouched, and stage 0 must both empty and hide the label.
  const struct {
    SHORT stage, instance, most;
    const char* caption;
    bool shown;
  } kSteps[] = {
      {1, 0, 0, "Sending Tax Return", true},
      {2, 3, 5, "Checking acceptance - try 3 of 5", true},
      {9, 0, 0, "Checking acceptance - try 3 of 5", true},
      {3, 0, 0, "Sending Data Request", true},
      {0, 0, 0, "", false},
  };
  for (const auto& s : kSteps) {
    dialog_->UpdateProgress(s.stage, s.instance, s.most);
    EXPECT_EQ(label->text().toStdString(), s.caption) << s.stage;
    EXPECT_EQ(label->isVisible(), s.shown) << s.stage;
  }
}

TEST_F(FrmLomuxTest, CopiesTheResponseForTheUser) {
  Load();
  // Typed in small letters and expected as USER1 in the copied heading, because the box turns
  // typed letters into capitals.
  QTest::keyClicks(UserBox(), "user1");
  dialog_->SetResponseText("First line\r\nSecond line");
  Button("btnCopy")->click();
  const QRegularExpression expected(QStringLiteral(
      "^Output from Lomux \\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d for user USER1\r\n\r\n"
      "First line\r\nSecond line$"));
  EXPECT_TRUE(expected.match(QGuiApplication::clipboard()->text()).hasMatch())
      << QGuiApplication::clipboard()->text().toStdString();
  // The \r\n comes back intact, although a QPlainTextEdit itself separates its lines with a bare
  // \n.
  EXPECT_EQ(dialog_->ResponseText(), "First line\r\nSecond line");
}

// Twips at 96 dots to the inch, 15 to a pixel; each rectangle within one pixel.
TEST_F(FrmLomuxTest, LaysOutTheControlsAsDrawn) {
  Load();
  // txtResponse and lstResponse have the same rectangle on purpose, as one is shown in place of
  // the other.
  const struct {
    const char* name;
    int left, top, width, height;
  } kControls[] = {
      {"Label1", 240, 120, 5055, 615},        {"Label2", 240, 1005, 855, 255},
      {"txtUserName", 1320, 960, 1560, 350},  {"Label3", 240, 1605, 855, 255},
      {"txtPassword", 1320, 1560, 1560, 350}, {"chkClearPrevious", 3000, 960, 2295, 195},
      {"chkCheckPrevious", 3000, 1320, 2415, 195}, {"btnContinue", 3720, 1680, 1095, 375},
      {"Label4", 240, 2160, 1935, 255},       {"lblProgess", 2880, 2160, 2415, 195},
      {"txtResponse", 240, 2400, 5295, 2895}, {"lstResponse", 240, 2400, 5295, 2895},
      {"btnView", 240, 5640, 1095, 375},      {"btnCopy", 1440, 5640, 1695, 375},
      {"btnHelp", 3240, 5640, 1095, 375},     {"btnClose", 4440, 5640, 1095, 375},
  };
  // Not every size is a whole number of pixels: 350 twips are 23.3 pixels, so 23 (345) and 24
  // (360) pass, while 22 (330) and 25 (375) are more than 15 twips off.
  auto near = [](int pixels, int twips) { return std::abs(pixels * 15 - twips) <= 15; };
  for (const auto& c : kControls) {
    const QRect shown = Control<QWidget>(c.name)->geometry();
    EXPECT_TRUE(near(shown.left(), c.left) && near(shown.top(), c.top) &&
                near(shown.width(), c.width) && near(shown.height(), c.height))
        << c.name;
  }
  EXPECT_TRUE(near(dialog_->width(), 5685) && near(dialog_->height(), 6210));
  EXPECT_EQ(dialog_->windowTitle(), "Fendrake Lomux");
  // The buddy is what makes the label's shortcut key move the focus to the User ID box.
  EXPECT_EQ(Control<QLabel>("Label2")->buddy(), UserBox());
}

// Every caption fits its control, and the password shows as stars, as drawn.
TEST_F(FrmLomuxTest, CaptionsFitTheirControlsAndThePasswordShowsAsStars) {
  Load();
  for (const char* name : {"Label2", "Label3", "Label4"}) {
    const auto* label = Control<QLabel>(name);
    EXPECT_LE(label->sizeHint().width(), label->width()) << name;
  }
  for (const char* name : {"chkClearPrevious", "chkCheckPrevious"}) {
    const auto* box = Control<QCheckBox>(name);
    EXPECT_LE(box->sizeHint().width(), box->width()) << name;
  }
  for (const char* name : {"btnContinue", "btnView", "btnCopy", "btnHelp", "btnClose"}) {
    const auto* button = Control<QPushButton>(name);
    // A button's size hint includes its padding, so the caption itself is measured, without the &
    // that marks the shortcut and is not drawn.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove('&')),
              button->width())
        << name;
  }
  auto* password = Control<QLineEdit>("txtPassword");
  // The password box is passed along so that the style answers for this very control.
  EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
            '*');
}

}  // namespace
