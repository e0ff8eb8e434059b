#pragma once
// A presenter for runs without a screen. It writes one line per message box or file
// dialog and answers from answers given in advance (see scripted_answers.h):
//
//   message-box caption="Lomux" text="One\nTwo" buttons=yes,no icon=question answer=yes
//   message-box caption="Lomux" text="Bad" buttons=ok icon=none help=106 answer=ok
//   file-dialog mode=open title="Open" filter="R|*.qvz" extension="qvz" folder="/" answer="/a.qvz"
//   file-dialog mode=save title="" filter="" extension="" folder="" answer=cancel
//   folder-dialog title="Open" root="/home" folder="" answer="/home/a"
//   print-dialog pages=1-3 from=1 to=3 copies=1 collate=yes answer="/tmp/a.pdf"
//   beep icon=error
//   own-dialog title="Fendrake Lomux" answer=close
//
// Fields come in this order, separated by one space. Quoted values are UTF-8 with
// backslash escapes: \\ \" \n \r \t, and \xHH for other control characters. buttons
// lists the box's buttons (ok, cancel, yes, no) in order; icon is none, error,
// question, warning or information; help, only for a box that has one, is the help
// context that F1 would open; answer is the button chosen, or the path chosen
// (quoted) or cancel for a file dialog. An answer that is not one of the box's buttons
// gives answer=invalid, and the message box throws std::invalid_argument. A print
// dialog shows the pages that can be chosen and the choices it starts with; its
// answer is ok, cancel, or the file (quoted) printed to as PDF.

#include "platform/win/presenter.h"
#include "platform/win/scripted_answers.h"

#include <iosfwd>
#include <string>
#include <vector>

class HeadlessPresenter final : public Presenter {
 public:
  HeadlessPresenter(std::vector<std::string> answers, std::ostream& out);

  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
  bool ChoosePrinter(PrintDialogRequest& request) override;
  void Beep(UINT type) override;
  // A component's own dialog is never run: nobody could answer it.
  bool RunsOwnDialog(std::string_view title) override;

 private:
  ScriptedAnswers answers_;
  std::ostream& out_;
};
