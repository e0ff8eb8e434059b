#pragma once
// The filing dialog "Fendrake Lomux": the user types the Government Gateway user ID and
// password, and one Continue button submits the return, checks for the answer to an
// earlier attempt, or lists the responses the Gateway holds. The Gateway routines run
// inside it through the FilingDialog interface. The controls carry the names below as
// object names, so that tests can find them.

#include "filing/gateway/filing_dialog.h"
#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class FrmLomux final : public QDialog, public FilingDialog {
 public:
  // Loads the dialog: the properties at their load values, the settings' test user
  // filled in, and that user's earlier attempt shown.
  FrmLomux();
  ~FrmLomux() override;

  // Set before exec().
  ComPtr<IUnknown> Skeiner;  // the converter that opened the dialog, held while it lives
  HWND Parent = nullptr;     // the dialog's parent on activation, when not null
  HWND TCWindow = nullptr;   // the filing program's window, placed behind the dialog

  // The file of help beside the component.
  static std::string HelpFile();

  bool CanContinue() const;
  // The user's earlier attempt from the settings; FilingError when the registry is in
  // use by another program.
  void LoadPreviousFiling(const std::string& userId);
  void EnableDialog(bool bEnable);

  // FilingDialog
  FilingDialogProperties& Properties() override { return properties_; }
  HWND Window() const override { return window_; }
  std::string UserName() const override;
  std::string Password() const override;
  std::string ResponseText() const override;
  void SetResponseText(const std::string& text) override;
  void RefreshResponse() override;
  void ShowResponseList() override;
  void AddResponseRow(const std::string& row) override;
  void SelectResponseRow(int row) override;
  void EnableView() override;
  std::vector<std::string>& CorrelationList() override { return correlationList_; }
  void UpdateProgress(SHORT nStage, SHORT nInstance, SHORT nMaxInstance) override;

  // "Output from Lomux <date> <time> for user <user>", a blank line and the response.
  QString CopyText() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LayOut();
  void Connect();
  void Activate();
  void PlaceTCWindow(HWND window);
  void UserNameChanged();
  void PasswordChanged();
  void UserNameLostFocus();
  void ClearPreviousClicked();
  void CheckPreviousClicked();
  void ContinueClicked();
  void ViewClicked();
  void CopyToClipboard();
  void RequestHelp();
  // Runs one Gateway operation between the busy state and the waiting state.
  template <class Operation>
  void RunBusy(Operation&& operation);

  FilingDialogProperties properties_;
  std::vector<std::string> correlationList_;
  bool previousFilingRead_ = true;  // false while the typed user's attempt is unknown
  bool clearPreviousWasEnabled_ = false;
  bool busyCursor_ = false;
  HWND window_ = nullptr;

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* txtUserName;
  QLabel* Label3;
  QLineEdit* txtPassword;
  QCheckBox* chkClearPrevious;
  QCheckBox* chkCheckPrevious;
  QPushButton* btnContinue;
  QLabel* Label4;
  QLabel* lblProgess;
  QPlainTextEdit* txtResponse;
  QListWidget* lstResponse;
  QPushButton* btnView;
  QPushButton* btnCopy;
  QPushButton* btnHelp;
  QPushButton* btnClose;
};
