#include "platform/shell/help.h"

#include "platform/win/presenter.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <filesystem>
#include <string>

BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, std::uintptr_t data) {
  if (command == HELP_QUIT) return TRUE;
  const std::string path = helpFile ? helpFile : "";
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    MessageBoxA(window, ("Cannot find the help file \"" + path + "\".").c_str(), "Help",
                MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // A path is the file system's own bytes, not a text of the code page.
  QUrl page = QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
  if (command == HELP_CONTEXT) page.setFragment(QStringLiteral("context-%1").arg(data));
  if (!QDesktopServices::openUrl(page)) {
    MessageBoxA(window, ("There is no program to open the help file \"" + path + "\".").c_str(),
                "Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}
