/*
 * Runs the dialog that files a return through the Gateway or looks up an earlier filing. Leaving
 * the user ID box reads that user's stored attempt from the registry into properties_, which, with
 * the two tick boxes, decides whether Continue is enabled and what it does. Continue and View run
 * their operation through RunBusy, which locks the dialog, reports a failure and unlocks it again.
 * The operation gets the dialog itself, whose public methods show progress, text or a list of
 * responses. The text box and the list share one place, and one is hidden while the other is
 * shown.
 */
#include "filing/dialogs/frm_lomux.h"

#include "filing/converter/component_files.h"
#include "filing/converter/error_reporting.h"
#include "filing/converter/filing_error.h"
#include "filing/dialogs/twips_layout.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/tag_text.h"
#include "platform/shell/help.h"
#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

constexpr char kWindowClass[] = "LomuxFilingDialog";
constexpr char kCaption[] = "Fendrake Lomux";
constexpr char kHelpFileName[] = "Fendrake Lomux.html";

constexpr TwipsRect kClientArea = {0, 0, 5685, 6210};
constexpr TwipsRect kLabel1 = {240, 120, 5055, 615};
constexpr TwipsRect kLabel2 = {240, 1005, 855, 255};
constexpr TwipsRect kUserName = {1320, 960, 1560, 350};
constexpr TwipsRect kLabel3 = {240, 1605, 855, 255};
constexpr TwipsRect kPassword = {1320, 1560, 1560, 350};
constexpr TwipsRect kClearPrevious = {3000, 960, 2295, 195};
constexpr TwipsRect kCheckPrevious = {3000, 1320, 2415, 195};
constexpr TwipsRect kContinue = {3720, 1680, 1095, 375};
constexpr TwipsRect kLabel4 = {240, 2160, 1935, 255};
constexpr TwipsRect kProgress = {2880, 2160, 2415, 195};
// Used for both txtResponse and lstResponse, which take turns in this place.
constexpr TwipsRect kResponse = {240, 2400, 5295, 2895};
constexpr TwipsRect kView = {240, 5640, 1095, 375};
constexpr TwipsRect kCopy = {1440, 5640, 1695, 375};
constexpr TwipsRect kHelp = {3240, 5640, 1095, 375};
constexpr TwipsRect kClose = {4440, 5640, 1095, 375};

constexpr char kAccepted[] =
    "An acceptance for your tax return for %AY% was received on %FD%.\r\n\r\nIf you wish to "
    "resubmit your tax return for %AY%,\r\n   check 'Clear previous filing attempt' and click "
    "'Continue'";
// The user's earlier attempt could not be read: the registry was in use.
constexpr char kPreviousFilingUnread[] =
    "Any earlier filing of your tax return for %AY% cannot be checked: the registry is in "
    "use by another program.\r\n\r\nWhen that program has finished,\r\n   click in the "
    "User ID box and leave it to try again";
// Has no %FD%, because it is shown only when there is a correlation ID but no filing date.
constexpr char kNotAccepted[] =
    "Your tax return for %AY% was filed but no acceptance has been received.\r\n\r\nAfter "
    "specifying the correct password:\r\n   click 'Continue' to check for an acceptance,\r\n   "
    "or check 'Clear previous filing attempt' and \r\n   click 'Continue' to resubmit your tax "
    "return";

// The title bar's close button unloads the dialog as Close does.
LRESULT FilingDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Returning 0 without DefWindowProcA matters: the default handling of WM_CLOSE would destroy
    // the native window while the Qt dialog still uses it.
    if (auto* dialog = qobject_cast<QDialog*>(WidgetFromHandle(window))) dialog->reject();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateDialogWindow(QWidget* dialog) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = FilingDialogProcedure;
  windowClass.lpszClassName = kWindowClass;
  // Registered by the first dialog of the process; later ones find it there.
  RegisterClassA(&windowClass);
  CREATESTRUCTA create;
  create.lpszClass = kWindowClass;
  create.lpszName = kCaption;
  // The system picks the position; only the size comes from the drawn layout.
  create.x = create.y = CW_USEDEFAULT;
  create.cx = Pixels(kClientArea.width);
  create.cy = Pixels(kClientArea.height);
  return CreateWidgetWindow(dialog, create);
}

// The response box shows line breaks as Qt writes them; the Gateway routines read and
// write them as carriage return and line feed.
QString Shown(const std::string& text) {
  return QStringFromAnsi(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The password shows as stars, and a tick box's caption starts close to its box, as
// the dialog was drawn, so that the caption fits.
class DrawnStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // Used by a line edit only in password echo mode, which LayOut sets on txtPassword; the tick
    // boxes share this style for the label spacing alone.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing) return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

FrmLomux::FrmLomux()
    : Label1(new QLabel(QStringLiteral(
                            "To file your tax return via the internet or check the status of a "
                            "previously filed tax return, enter your Government Gateway User ID "
                            "and Password below and click 'Continue'."),
                        this)),
      Label2(new QLabel(QStringLiteral("&User Name:"), this)),
      txtUserName(new QLineEdit(this)),
      Label3(new QLabel(QStringLiteral("&Password:"), this)),
      txtPassword(new QLineEdit(this)),
      chkClearPrevious(new QCheckBox(QStringLiteral("C&lear previous filing attempt"), this)),
      chkCheckPrevious(new QCheckBox(QStringLiteral("C&heck previous filing attempt"), this)),
      btnContinue(new QPushButton(QStringLiteral("&Continue"), this)),
      Label4(new QLabel(QStringLiteral("&Inland Revenue Response"), this)),
      lblProgess(new QLabel(this)),
      txtResponse(new QPlainTextEdit(this)),
      lstResponse(new QListWidget(this)),
      btnView(new QPushButton(QStringLiteral("&View"), this)),
      btnCopy(new QPushButton(QStringLiteral("&Copy to Clipboard"), this)),
      btnHelp(new QPushButton(QStringLiteral("&Help"), this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)) {
  LayOut();
  // The handlers must be in place before the boxes are filled below, so that setText updates the
  // buttons just as typing does.
  Connect();
  window_ = CreateDialogWindow(this);

  btnContinue->setEnabled(false);
  btnView->setEnabled(false);
  btnCopy->setEnabled(false);
  chkClearPrevious->setEnabled(false);
  chkCheckPrevious->setEnabled(false);
  txtResponse->setEnabled(true);
  txtResponse->show();
  lstResponse->setEnabled(false);
  lstResponse->hide();
  UpdateProgress(0, 0, 0);
  txtUserName->setText(QStringFromAnsi(RegReadValue("TestUserName", SettingScope::Base)));
  // Setting the text causes no loss of focus, so the lookup of an earlier filing has to be started
  // by hand. With an empty box it waits until the user has been in the box and left it.
  if (!txtUserName->text().isEmpty()) UserNameLostFocus();
  // Filled last, so that PasswordChanged decides about Continue with the user's earlier filing
  // already loaded.
  txtPassword->setText(QStringFromAnsi(RegReadValue("TestPassword", SettingScope::Base)));
}

FrmLomux::~FrmLomux() {
  // The override cursor belongs to the whole application, so a dialog destroyed while busy would
  // leave the wait pointer behind.
  if (busyCursor_) QApplication::restoreOverrideCursor();
}

std::string FrmLomux::HelpFile() { return ComponentFolder() + "/" + kHelpFileName; }

void FrmLomux::LayOut() {
  setObjectName(QStringLiteral("frmLomux"));
  setWindowTitle(QString::fromLatin1(kCaption));
  UseDialogFont(*this);
  auto* const drawn = new DrawnStyle;
  // setStyle does not take ownership, so the dialog is made the parent; the one object serves all
  // three widgets.
  drawn->setParent(this);
  txtPassword->setStyle(drawn);
  chkClearPrevious->setStyle(drawn);
  chkCheckPrevious->setStyle(drawn);
  setFixedSize(Pixels(kClientArea.width), Pixels(kClientArea.height));
  Place(Label1, "Label1", kLabel1);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Place(Label2, "Label2", kLabel2);
  Place(txtUserName, "txtUserName", kUserName);
  Place(Label3, "Label3", kLabel3);
  Place(txtPassword, "txtPassword", kPassword);
  txtPassword->setEchoMode(QLineEdit::Password);
  Place(chkClearPrevious, "chkClearPrevious", kClearPrevious);
  Place(chkCheckPrevious, "chkCheckPrevious", kCheckPrevious);
  Place(btnContinue, "btnContinue", kContinue);
  Place(Label4, "Label4", kLabel4);
  Place(lblProgess, "lblProgess", kProgress);
  Place(txtResponse, "txtResponse", kResponse);
  txtResponse->setReadOnly(true);
  txtResponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Place(lstResponse, "lstResponse", kResponse);
  Place(btnView, "btnView", kView);
  Place(btnCopy, "btnCopy", kCopy);
  Place(btnHelp, "btnHelp", kHelp);
  Place(btnClose, "btnClose", kClose);
  Label2->setBuddy(txtUserName);
  Label3->setBuddy(txtPassword);
  Label4->setBuddy(txtResponse);
  // Enter in a box must not press a button the user has not chosen.
  for (QPushButton* button : {btnContinue, btnView, btnCopy, btnHelp, btnClose}) {
    button->setAutoDefault(false);
  }
  QWidget* const tabOrder[] = {txtUserName, txtPassword, chkClearPrevious, chkCheckPrevious,
                               btnContinue, txtResponse, lstResponse,      btnView,
                               btnCopy,     btnHelp,     btnClose};
  // setTabOrder links one pair at a time, so the pairs must be set from first to last to form a
  // chain.
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
}

void FrmLomux::Connect() {
  // The filter is installed on these two line edits only; eventFilter relies on that when it casts
  // the watched object to QLineEdit.
  txtUserName->installEventFilter(this);
  txtPassword->installEventFilter(this);
  connect(txtUserName, &QLineEdit::textChanged, this, [this] { UserNameChanged(); });
  connect(txtPassword, &QLineEdit::textChanged, this, [this] { PasswordChanged(); });
  // Follows the text whoever changes it, so clearing the box for a new operation also turns Copy
  // off.
  connect(txtResponse, &QPlainTextEdit::textChanged, this,
          [this] { btnCopy->setEnabled(!txtResponse->toPlainText().isEmpty()); });
  // A tick set by the other box's handling runs this box's handling too, as a click does.
  connect(chkClearPrevious, &QCheckBox::toggled, this, [this] { ClearPreviousClicked(); });
  connect(chkCheckPrevious, &QCheckBox::toggled, this, [this] { CheckPreviousClicked(); });
  connect(btnContinue, &QPushButton::clicked, this, [this] { ContinueClicked(); });
  connect(btnView, &QPushButton::clicked, this, [this] { ViewClicked(); });
  connect(lstResponse, &QListWidget::itemDoubleClicked, this, [this] { ViewClicked(); });
  connect(btnCopy, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { RequestHelp(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmLomux::event(QEvent* event) {
  // Runs at every activation, so the parent and the other window's place are set anew whenever the
  // user comes back to the dialog.
  if (event->type() == QEvent::WindowActivate) Activate();
  return QDialog::event(event);
}

void FrmLomux::Activate() {
  if (Parent) SetParent(window_, Parent);
  if (TCWindow) PlaceTCWindow(TCWindow);
}

// The program's window goes directly behind the dialog, at the dialog's own corner.
void FrmLomux::PlaceTCWindow(HWND window) {
  // Passing window_ as the window to insert after puts the other one behind it in the stacking
  // order; at 10 by 10 it is covered by the dialog.
  SetWindowPos(window, window_, x(), y(), 10, 10, SWP_SHOWWINDOW);
}

bool FrmLomux::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // A typed letter goes in as a capital; pasted text and text set here keep their case.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Letters held with Ctrl, Alt or Meta are commands, not typing, and go on to the normal
    // handling.
    const bool chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!chord && typed.size() == 1 && typed[0] >= u'a' && typed[0] <= u'z') {
      const auto upper = static_cast<char16_t>(UpperChar(static_cast<SHORT>(typed[0].unicode())));
      // insert replaces any selection and emits textChanged, as typing would. Returning true then
      // stops the key here; otherwise the box would add the small letter as well, and "a" would
      // come out as "Aa".
      static_cast<QLineEdit*>(watched)->insert(QString(QChar(upper)));
      return true;
    }
  }
  // Switching to another window is not leaving the box.
  if (watched == txtUserName && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Reached by Tab or by a click on another control. Opening the box's context menu is a popup
    // focus change, so it does not start a registry read.
    UserNameLostFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void FrmLomux::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    WinHelpA(window_, HelpFile().c_str(), HELP_CONTENTS, 0);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Help is the F1 key, queued as if the user had pressed it.
void FrmLomux::RequestHelp() {
  // The event queue owns and deletes the event, which must therefore come from new. The help opens
  // from keyPressEvent after the button's click has been dealt with.
  QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
}

bool FrmLomux::CanContinue() const {
  // A filing date means the return was accepted, so going on then takes a tick in one of the
  // boxes. With a correlation ID but no date no tick is needed, since Continue checks for the
  // acceptance. Nothing goes on while the last registry read has failed.
  return previousFilingRead_ && !txtUserName->text().isEmpty() &&
         !txtPassword->text().isEmpty() &&
         (properties_.FilingDate.empty() || chkClearPrevious->isChecked() ||
          chkCheckPrevious->isChecked());
}

void FrmLomux::UserNameChanged() {
  btnContinue->setEnabled(CanContinue());
  // Until the box is left, CanContinue still judges by the filing read for the earlier user ID;
  // UserNameLostFocus brings properties_ up to date.
  chkCheckPrevious->setEnabled(btnContinue->isEnabled());
}

// Never disables the check box: only the user ID decides that.
void FrmLomux::PasswordChanged() {
  btnContinue->setEnabled(CanContinue());
  if (btnContinue->isEnabled()) chkCheckPrevious->setEnabled(true);
}

void FrmLomux::LoadPreviousFiling(const std::string& userId) {
  // Cleared before the reads, so that nothing of another user's filing remains if the ID is empty,
  // a value is missing or a read throws.
  properties_.CorrelationID.clear();
  properties_.FilingDate.clear();
  if (userId.empty()) return;
  properties_.UTR = RegReadValue(userId + "\\UTR", SettingScope::PerYear);
  // Each value is looked for only if the one before it was found: UTR, then CorrelationID, then
  // FilingDate. After a full read a filing date therefore implies a correlation ID.
  if (!properties_.UTR.empty()) {
    properties_.CorrelationID = RegReadValue(userId + "\\CorrelationID", SettingScope::PerYear);
  }
  if (!properties_.CorrelationID.empty()) {
    properties_.FilingDate = RegReadValue(userId + "\\FilingDate", SettingScope::PerYear);
  }
}

void FrmLomux::UserNameLostFocus() {
  try {
    LoadPreviousFiling(UserName());
    previousFilingRead_ = true;
  } catch (const FilingError&) {
    // Taken for no attempt, it could have the return submitted again, or a submission
    // forgotten: nothing goes on until it has been read.
    previousFilingRead_ = false;
    SetResponseText(ExpandPlaceholders(kPreviousFilingUnread, properties_.FilingDate));
    btnContinue->setEnabled(false);
    chkClearPrevious->setEnabled(false);
    chkCheckPrevious->setEnabled(false);
    return;
  }
  const bool known = !properties_.FilingDate.empty() || !properties_.CorrelationID.empty();
  if (!properties_.FilingDate.empty()) {
    SetResponseText(ExpandPlaceholders(kAccepted, properties_.FilingDate));
    // Accepted already, so Continue stays off until a later change, such as a tick, has
    // CanContinue worked out again.
    btnContinue->setEnabled(false);
  } else if (!properties_.CorrelationID.empty()) {
    SetResponseText(ExpandPlaceholders(kNotAccepted, properties_.FilingDate));
  } else {
    SetResponseText("");
  }
  chkClearPrevious->setEnabled(known);
  chkCheckPrevious->setEnabled(known);
}

void FrmLomux::ClearPreviousClicked() {
  // Unticking the other box runs CheckPreviousClicked inside this call. That finds its own box
  // clear and does not touch this one, so the two handlers cannot chase each other. This box
  // already counts as ticked by then, so CanContinue sees the new choice.
  if (chkClearPrevious->isChecked()) chkCheckPrevious->setChecked(false);
  btnContinue->setEnabled(CanContinue());
  chkCheckPrevious->setEnabled(btnContinue->isEnabled());
}

void FrmLomux::CheckPreviousClicked() {
  if (chkCheckPrevious->isChecked()) chkClearPrevious->setChecked(false);
  btnContinue->setEnabled(CanContinue());
  // Without a stored correlation ID there is nothing to clear, so the box is left as it is.
  if (!properties_.CorrelationID.empty()) chkClearPrevious->setEnabled(btnContinue->isEnabled());
}

template <class Operation>
void FrmLomux::RunBusy(Operation&& operation) {
  // Clears the old response and locks the controls before the operation can write to them. A
  // FilingError is caught here so that the unlocking below runs after a failure as well as after
  // success, and the user can try again.
  EnableDialog(false);
  try {
    operation();
  } catch (const FilingError& failure) {
    // The caller asked to handle failures itself, but it waits outside the dialog;
    // the user still learns of it, and the dialog goes back to waiting.
    ShowErrorDialog(window_, failure.number, failure.source, failure.description);
  }
  EnableDialog(true);
}

void FrmLomux::ContinueClicked() {
  // Forgets the attempt only in memory, which is what leads to the last branch below; the registry
  // is not touched here.
  if (chkClearPrevious->isChecked()) properties_.CorrelationID.clear();
  // The tick boxes exclude each other, which leaves three cases. With "check" ticked the list of
  // responses is fetched; otherwise a remaining correlation ID asks for the answer to that filing;
  // with none, the return is submitted. A stored ID with "clear" ticked was emptied above and so
  // ends in a new submission.
  RunBusy([this] {
    if (chkCheckPrevious->isChecked()) {
      GetResponseList(*this);
    } else if (!properties_.CorrelationID.empty()) {
      GetAcknowledgement(*this, properties_.CorrelationID);
    } else {
      ::SubmitReturn(*this);
    }
  });
}

// With no row chosen the row is -1, whose entry is the empty entry 0.
void FrmLomux::ViewClicked() {
  // List rows count from 0 but their entries from 1: the first row uses correlationList_[1]. An
  // entry beyond the end is ignored, as is an empty ID.
  const std::size_t entry = static_cast<std::size_t>(lstResponse->currentRow() + 1);
  if (entry >= correlationList_.size()) return;
  // A copy, so the ID stays valid for the whole operation even if correlationList_ is changed
  // meanwhile.
  const std::string id = correlationList_[entry];
  if (id.empty()) return;
  RunBusy([this, &id] { GetAcknowledgement(*this, id); });
}

void FrmLomux::EnableDialog(bool bEnable) {
  txtUserName->setEnabled(bEnable);
  txtPassword->setEnabled(bEnable);
  if (bEnable) {
    // Puts back the state saved on locking, as the box may have been off for a user with no
    // earlier filing.
    chkClearPrevious->setEnabled(clearPreviousWasEnabled_);
    btnCopy->setEnabled(!txtResponse->toPlainText().isEmpty());
    if (busyCursor_) QApplication::restoreOverrideCursor();
    busyCursor_ = false;
  } else {
    txtResponse->setEnabled(true);
    txtResponse->clear();
    txtResponse->show();
    lstResponse->setEnabled(false);
    lstResponse->hide();
    // repaint draws at once; an ordinary update would wait for the event loop, and the operation
    // starts straight after this.
    txtResponse->repaint();
    lstResponse->repaint();
    // Has to be read before the next line turns the box off. Two locking calls in a row would save
    // the disabled state, so each one needs its unlocking call.
    clearPreviousWasEnabled_ = chkClearPrevious->isEnabled();
    chkClearPrevious->setEnabled(false);
    btnView->setEnabled(false);
    btnCopy->setEnabled(false);
    // Qt stacks override cursors, so busyCursor_ makes sure that one is pushed and the same one is
    // taken off.
    if (!busyCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
  }
  // Continue comes back without asking CanContinue. View is not switched back on here; that is
  // left to EnableView.
  btnContinue->setEnabled(bEnable);
  btnHelp->setEnabled(bEnable);
  btnClose->setEnabled(bEnable);
}

void FrmLomux::UpdateProgress(SHORT nStage, SHORT nInstance, SHORT nMaxInstance) {
  // Stage 0 hides the label, and a number not listed leaves it unchanged. The counters matter only
  // in stage 2, where 3 and 10 give "Checking acceptance - try 3 of 10".
  switch (nStage) {
    case 0:
      lblProgess->clear();
      lblProgess->hide();
      break;
    case 1:
      lblProgess->setText(QStringLiteral("Sending Tax Return"));
      lblProgess->show();
      break;
    case 2:
      lblProgess->setText(QStringLiteral("Checking acceptance - try %1 of %2")
                              .arg(nInstance)
                              .arg(nMaxInstance));
      lblProgess->show();
      break;
    case 3:
      lblProgess->setText(QStringLiteral("Sending Data Request"));
      lblProgess->show();
      break;
    default:
      break;
  }
  lblProgess->repaint();
}

std::string FrmLomux::UserName() const { return AnsiFromQString(txtUserName->text()); }
std::string FrmLomux::Password() const { return AnsiFromQString(txtPassword->text()); }

std::string FrmLomux::ResponseText() const {
  QString text = txtResponse->toPlainText();
  // The reverse of Shown. toPlainText separates lines with a bare line feed, so no carriage return
  // is doubled: "a\nb" becomes "a\r\nb".
  return AnsiFromQString(text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

void FrmLomux::SetResponseText(const std::string& text) { txtResponse->setPlainText(Shown(text)); }

void FrmLomux::RefreshResponse() { txtResponse->repaint(); }

void FrmLomux::ShowResponseList() {
  // Undoes the swap made by EnableDialog(false), so it has to be called after the dialog is
  // locked; the next operation brings the text box back.
  txtResponse->setEnabled(false);
  txtResponse->hide();
  lstResponse->setEnabled(true);
  lstResponse->clear();
  lstResponse->show();
  lstResponse->repaint();
  txtResponse->repaint();
}

void FrmLomux::AddResponseRow(const std::string& row) {
  // Rows are only appended. The caller must add them in the order of correlationList_, after its
  // empty first entry, or ViewClicked will open the wrong response.
  lstResponse->addItem(QStringFromAnsi(row));
}

void FrmLomux::SelectResponseRow(int row) { lstResponse->setCurrentRow(row); }

void FrmLomux::EnableView() { btnView->setEnabled(true); }

QString FrmLomux::CopyText() const {
  // The text comes through ResponseText to get CR LF line ends, matching the heading's own. The
  // hours run from 00 to 23, as the format has no AM or PM mark.
  return QStringLiteral("Output from Lomux ") +
         QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) +
         QStringLiteral(" for user ") + txtUserName->text() + QStringLiteral("\r\n\r\n") +
         QStringFromAnsi(ResponseText());
}

void FrmLomux::CopyToClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(CopyText());
}
