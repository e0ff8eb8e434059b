#pragma once
// A presenter for tests: it shows nothing, keeps every message box and file dialog it
// is given, and answers from answers queued beforehand (see scripted_answers.h).

#include "platform/win/presenter.h"
#include "platform/win/scripted_answers.h"

#include <optional>
#include <string>
#include <vector>

struct RecordedMessageBox {
  std::string caption;
  std::string text;
  UINT buttons;  // MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL
  UINT icon;     // 0 or MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONINFORMATION
  int answer;
  DWORD helpContext;  // 0: none
};

struct RecordedFolderDialog {
  FolderDialogRequest request;
  std::optional<std::string> answer;
};

struct RecordedFileDialog {
  FileDialogRequest request;
  std::optional<std::string> answer;
};

// What a print dialog was shown with, and its answer.
struct RecordedPrintDialog {
  int minPage;
  int maxPage;
  bool pageNumbers;
  bool selection;
  int fromPage;
  int toPage;
  int copies;
  bool collate;
  std::optional<std::string> answer;
};

class RecordingPresenter final : public Presenter {
 public:
  explicit RecordingPresenter(std::vector<std::string> answers = {});

  void QueueAnswer(std::string answer);
  const std::vector<RecordedMessageBox>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<RecordedFileDialog>& FileDialogs() const { return fileDialogs_; }
  const std::vector<RecordedFolderDialog>& FolderDialogs() const { return folderDialogs_; }
  const std::vector<RecordedPrintDialog>& PrintDialogs() const { return printDialogs_; }
  // The MB_ icon of each beep, in order.
  const std::vector<UINT>& Beeps() const { return beeps_; }

  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  // Answered with a queued path, or cancelled.
  std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
  // Answered with a queued "ok" or path (see print_dialog.h), or cancelled.
  bool ChoosePrinter(PrintDialogRequest& request) override;
  void Beep(UINT type) override;

 private:
  ScriptedAnswers answers_;
  std::vector<RecordedMessageBox> messageBoxes_;
  std::vector<RecordedFileDialog> fileDialogs_;
  std::vector<RecordedFolderDialog> folderDialogs_;
  std::vector<RecordedPrintDialog> printDialogs_;
  std::vector<UINT> beeps_;
};
