#include "util/system_queries.h"

#include "platform/win/exit_windows.h"

#include <pwd.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <vector>

BOOL IsWindows95() { return FALSE; }
BOOL IsWindows98() { return FALSE; }
BOOL IsWindowsME() { return FALSE; }
BOOL IsWindowsNT() { return FALSE; }
BOOL IsWindows2000() { return FALSE; }
BOOL IsWindowsXP() { return FALSE; }

LONGLONG GetDisplayColourDepth() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 0;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  const int bits = screen->depth();
  // 2^63 and beyond do not fit a signed 64-bit count.
  if (bits < 0 || bits > 62) return 0;
  return LONGLONG{1} << bits;
}

BOOL GetSystemUserName(std::string& name) {
  long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(bufferSize > 0 ? bufferSize : 1024);
  passwd entry;
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr) return FALSE;
  name = found->pw_name;
  return TRUE;
}

BOOL RestartWindows() {
  // On the NT family a shutdown privilege would be enabled first; here the login
  // manager's authorisation takes its place (ExitWindowsEx).
  return ExitWindowsEx(EWX_REBOOT, 0);
}
