/*
 * Routes message boxes, file, folder and print dialogs and beeps to one current presenter. That is
 * the one set by SetPresenter, or else one picked from the LOMUX_PRESENTER variable at first need.
 * The application title and help file path are kept here as well, and AfxMessageBox uses the title
 * as its caption.
 */
#include "platform/win/presenter.h"

#include "platform/win/headless_presenter.h"
#include "platform/win/message_box_style.h"
#include "platform/win/qt_presenter.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::string_view kHeadless = "headless";

// Borrowed, never deleted here: the caller must keep it alive until another or null is set. Null
// brings back the presenter from the environment.
Presenter* installedPresenter = nullptr;

// A static inside a function is built on first use, so a call made while other files' globals are
// being set up still finds a valid string.
std::string& ApplicationTitle() {
  static std::string title;
  return title;
}

std::string& HelpFile() {
  static std::string path;
  return path;
}

Presenter& CurrentPresenter() {
  if (installedPresenter != nullptr) return *installedPresenter;
  // Chosen once, so later changes to the variable have no effect. If the choice throws, nothing is
  // stored and the next request tries again.
  static const std::unique_ptr<Presenter> chosen = PresenterFromEnvironment();
  return *chosen;
}

int ShowMessageBox(const MessageBoxRequest& request) {
  // An unknown button set gives 0 without asking the presenter, so no box is shown or recorded.
  if (ButtonsOf(request.type).empty()) return 0;
  return CurrentPresenter().ShowMessageBox(request);
}

std::vector<std::string> SplitAnswers(std::string_view list) {
  std::vector<std::string> answers;
  if (list.empty()) return answers;
  for (std::size_t start = 0;;) {
    std::size_t comma = list.find(',', start);
    // After the last comma the length is computed from npos, and substr limits it to what is left.
    // Empty parts are kept: "yes,,no" gives three answers, the middle one empty.
    answers.emplace_back(list.substr(start, comma - start));
    if (comma == std::string_view::npos) return answers;
    start = comma + 1;
  }
}

}  // namespace

void SetPresenter(Presenter* presenter) { installedPresenter = presenter; }

std::unique_ptr<Presenter> PresenterFromEnvironment() {
  const char* variable = std::getenv("LOMUX_PRESENTER");
  std::string_view value = variable ? variable : "";
  if (value.empty()) return std::make_unique<QtPresenter>();
  if (value == kHeadless) {
    return std::make_unique<HeadlessPresenter>(std::vector<std::string>{}, std::cerr);
  }
  // The bare word was handled above, so a longer value is certain here and the index is in range.
  if (value.starts_with(kHeadless) && value[kHeadless.size()] == ':') {
    return std::make_unique<HeadlessPresenter>(SplitAnswers(value.substr(kHeadless.size() + 1)),
                                               std::cerr);
  }
  throw std::invalid_argument("LOMUX_PRESENTER=\"" + std::string(value) +
                              "\" is not understood: use headless or headless:<answers>");
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return ShowMessageBox({owner, caption ? caption : "Error", text ? text : "", type});
}

int AfxMessageBox(LPCSTR text, UINT type, UINT helpContext) {
  return ShowMessageBox({nullptr, ApplicationTitle(), text ? text : "", type, helpContext});
}

void SetApplicationTitle(std::string_view title) { ApplicationTitle() = title; }

void SetApplicationHelpFile(std::string path) { HelpFile() = std::move(path); }

// The reference is to the stored string itself, so it shows later changes by
// SetApplicationHelpFile.
const std::string& ApplicationHelpFile() { return HelpFile(); }

std::optional<std::string> ChooseFileName(const FileDialogRequest& request) {
  return CurrentPresenter().ChooseFile(request);
}

std::optional<std::string> ChooseFolderName(const FolderDialogRequest& request) {
  return CurrentPresenter().ChooseFolder(request);
}

bool ChoosePrintSettings(PrintDialogRequest& request) {
  return CurrentPresenter().ChoosePrinter(request);
}

BOOL MessageBeep(UINT type) {
  CurrentPresenter().Beep(type);
  return TRUE;
}

bool RunsOwnDialog(std::string_view title) { return CurrentPresenter().RunsOwnDialog(title); }
