#include "platform/win/exit_windows.h"

#include <QDBusConnection>
#include <QDBusMessage>

BOOL ExitWindowsEx(UINT flags, DWORD) {
  if (flags != EWX_REBOOT) return FALSE;
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return FALSE;
  QDBusMessage reboot = QDBusMessage::createMethodCall(
      "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
      "Reboot");
  // Not interactive: a user who may not restart is refused rather than asked.
  reboot << false;
  return bus.call(reboot).type() == QDBusMessage::ReplyMessage ? TRUE : FALSE;
}
