#pragma once
// The error dialog "DOZ Error": a one-line message for the stage at which the failure
// happened and, when asked, the failure's number, source and description, which the
// user can copy to the clipboard for support. The controls carry the names below as
// object names, so that tests can find them.

#include "platform/win/types.h"

#include <QDialog>
#include <QString>

#include <string>

inline constexpr char kErrorDialogTitle[] = "DOZ Error";

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class FrmError final : public QDialog {
 public:
  FrmError();

  // Set before exec(). A Parent above 0 owns the dialog.
  HWND Parent = nullptr;
  LONG ErrNumber = 0;
  std::string ErrSource;
  std::string ErrDescription;
  SHORT ErrorStage = 0;

  // Activates the dialog (owner, headline, mouse pointer), then runs it modally.
  int exec() override;

  // "Error number: ...", "Source: ..." and the description, lines ending in CR LF.
  QString SupportMessage() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void ShowSupportMessage();
  void HideSupportMessage();
  void ChooseScrollBars();
  void MoveDialogTop(int top);
  void CopyToClipboard();

  QLabel* m_oShortMessage;
  QPushButton* m_oBtnOK;
  QPushButton* m_oBtnCopy;
  QCheckBox* m_oChkSupport;
  QPlainTextEdit* m_oSupportMessage;

  // Noted when the dialog loads and when it is shown, in pixels.
  struct Layout {
    int top = 0;
    int height = 0;
    int okTop = 0;
    int checkTop = 0;
    int supportTop = 0;
    int gap = 0;  // from the bottom of the short message to the top of the OK button
  } noted_;
};
