/*
 * Answers message boxes and file, folder and print dialogs from one shared queue, so a test must
 * queue its answers in the order the dialogs will appear, whatever their kind. Each call takes its
 * answer first and then stores the request with it in the list for that kind.
 */
#include "platform/win/recording_presenter.h"

#include "platform/print/print_dialog.h"
#include "platform/win/message_box_style.h"

#include <QPrinter>

RecordingPresenter::RecordingPresenter(std::vector<std::string> answers)
    : answers_(std::move(answers)) {}

void RecordingPresenter::QueueAnswer(std::string answer) { answers_.Add(std::move(answer)); }

int RecordingPresenter::ShowMessageBox(const MessageBoxRequest& request) {
  // This throws when the answer is not one of the box's buttons, and the box is then not recorded.
  int answer = answers_.NextButton(request.type);
  messageBoxes_.push_back(
      {request.caption, request.text, ButtonSetOf(request.type), IconOf(request.type), answer,
       request.helpContext});
  return answer;
}

std::optional<std::string> RecordingPresenter::ChooseFile(const FileDialogRequest& request) {
  std::optional<std::string> answer = answers_.NextPath();
  fileDialogs_.push_back({request, answer});
  return answer;
}

std::optional<std::string> RecordingPresenter::ChooseFolder(const FolderDialogRequest& request) {
  std::optional<std::string> answer = answers_.NextPath();
  folderDialogs_.push_back({request, answer});
  return answer;
}

bool RecordingPresenter::ChoosePrinter(PrintDialogRequest& request) {
  const QPrinter& printer = *request.printer;
  std::optional<std::string> answer = answers_.NextPath();
  // The printer's range and copies are noted before AnswerPrintDialog is handed the printer, so
  // the record holds what the dialog was opened with.
  printDialogs_.push_back({request.minPage, request.maxPage, request.pageNumbers,
                           request.selection, printer.fromPage(), printer.toPage(),
                           printer.copyCount(), printer.collateCopies(), answer});
  return AnswerPrintDialog(answer, *request.printer);
}

void RecordingPresenter::Beep(UINT type) { beeps_.push_back(type); }
