#include "platform/shell/help.h"

#include "platform/win/presenter.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Opens the page at `path`, at the fragment when one is given; says what went wrong.
BOOL OpenHelpPage(HWND window, const std::string& path, const QString& fragment) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    MessageBoxA(window, ("Cannot find the help file \"" + path + "\".").c_str(), "Help",
                MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // A path is the file system's own bytes, not a text of the code page.
  QUrl page = QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
  if (!fragment.isEmpty()) page.setFragment(fragment);
  if (!QDesktopServices::openUrl(page)) {
    MessageBoxA(window, ("There is no program to open the help file \"" + path + "\".").c_str(),
                "Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, std::uintptr_t data) {
  if (command == HELP_QUIT) return TRUE;
  return OpenHelpPage(window, helpFile ? helpFile : "",
                      command == HELP_CONTEXT ? QStringLiteral("context-%1").arg(data) : QString());
}

BOOL ShowHtmlHelpTopic(HWND window, LPCSTR helpFile, LPCSTR topic) {
  const std::string file = helpFile ? helpFile : "";
  std::string page = topic ? topic : "";
  std::replace(page.begin(), page.end(), '\\', '/');
  if (file.empty() || page.empty()) return OpenHelpPage(window, "", {});
  return OpenHelpPage(window, (std::filesystem::path(file).parent_path() / page).string(), {});
}
