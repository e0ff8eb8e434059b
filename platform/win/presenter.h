#pragma once
// Every message box, file dialog and print dialog goes through one presenter. By default
// it is chosen by the environment variable LOMUX_PRESENTER:
// - unset or empty: Qt's dialogs;
// - "headless" or "headless:<answers>": nothing is shown. Each message box and file
//   dialog is written as one line on standard error (see headless_presenter.h) and
//   answered with the next of the comma-separated answers ("yes,no,ok,/tmp/a.qvz"), or,
//   when they run out, with the box's default button or a cancelled file dialog.
// Any other value is an error (std::invalid_argument at the first message box).
// Tests install their own presenter (recording_presenter.h) with SetPresenter.

#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct MessageBoxRequest {
  HWND owner;
  std::string caption;
  std::string text;
  UINT type;  // MB_ buttons | icon | default button
  // The topic of the application's help file that F1 opens in the box; 0 for none.
  DWORD helpContext = 0;
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  HWND owner = nullptr;
  std::string title;
  // Pairs of name and patterns, "|"-separated: "Returns (*.qvz)|*.qvz|All files|*.*||".
  std::string filter;
  std::string defaultExtension;  // added to a name typed without one, as "qvz"
  std::string initialFolder;
};

struct FolderDialogRequest {
  HWND owner = nullptr;
  std::string title;
  std::string rootFolder;     // the top of what can be chosen; empty: anywhere
  std::string initialFolder;  // selected when it opens; empty: none
};

class QPrinter;

struct PrintDialogRequest {
  HWND owner = nullptr;
  // Holds the dialog's starting choices (printer, range, copies, collation) and takes the
  // user's.
  QPrinter* printer = nullptr;
  int minPage = 1;
  int maxPage = 1;
  bool pageNumbers = true;  // a range of pages may be chosen
  bool selection = false;   // the selection may be chosen
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Gives the button chosen: IDOK, IDCANCEL, IDYES or IDNO. The type's buttons are
  // one of MB_OK, MB_OKCANCEL, MB_YESNO and MB_YESNOCANCEL.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  // Gives the path chosen, nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
  // Gives the folder chosen, nothing when cancelled. A presenter that cannot ask cancels.
  virtual std::optional<std::string> ChooseFolder(const FolderDialogRequest& /*request*/) {
    return std::nullopt;
  }
  // Whether the user confirmed the print dialog. A presenter that cannot ask cancels.
  virtual bool ChoosePrinter(PrintDialogRequest& /*request*/) { return false; }
  // The sound of a refused input; `type` is the MB_ icon it stands for.
  virtual void Beep(UINT /*type*/) {}
  // Whether a component's own modal dialog (the filing dialog) is to be run. A presenter
  // without a screen says no, and the dialog is closed unanswered, as by its Close button.
  virtual bool RunsOwnDialog(std::string_view /*title*/) { return true; }
};

// Message boxes and file dialogs go to `presenter` (not owned) until it is replaced;
// null goes back to the presenter chosen by the environment.
void SetPresenter(Presenter* presenter);
// The presenter LOMUX_PRESENTER asks for, read now.
std::unique_ptr<Presenter> PresenterFromEnvironment();

// A null caption reads "Error". A type with other buttons than those above gives 0
// and shows nothing.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// A message box captioned with the application's title; F1 in it opens the topic
// `helpContext` of the application's help file (none when 0).
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpContext = 0);
void SetApplicationTitle(std::string_view title);
// The help file that F1 in a message box opens; empty until set.
void SetApplicationHelpFile(std::string path);
const std::string& ApplicationHelpFile();

std::optional<std::string> ChooseFileName(const FileDialogRequest& request);
std::optional<std::string> ChooseFolderName(const FolderDialogRequest& request);
bool ChoosePrintSettings(PrintDialogRequest& request);
BOOL MessageBeep(UINT type);
bool RunsOwnDialog(std::string_view title);
