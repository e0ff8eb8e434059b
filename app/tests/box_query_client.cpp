// A library that the tests load at run time, without linking it to the program's code,
// to ask the program's main window for boxes the way the online filing component does.

#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <cstring>

namespace {

HWND ProgramWindow() { return FindWindowA("LomuxWindowClass", "Fendrake Lomux"); }

}  // namespace

// Copies the 1024-byte buffer the window answered into `answer`; -1 when there is no
// program window.
extern "C" LRESULT QueryBoxText(int instance, const char* key, char* answer) {
  HWND window = ProgramWindow();
  if (window == nullptr) return -1;
  char buffer[1024];
  // Garbage after the key shows that the answer ends where the window says.
  std::memset(buffer, '#', sizeof buffer);
  std::strncpy(buffer, key, sizeof buffer - 1);
  buffer[std::strlen(key)] = '\0';
  const LRESULT length = SendMessageA(window, WM_APP, instance, reinterpret_cast<LPARAM>(buffer));
  std::memcpy(answer, buffer, sizeof buffer);
  return length;
}

extern "C" LRESULT QueryInstanceCount(const char* key) {
  HWND window = ProgramWindow();
  if (window == nullptr) return -1;
  return SendMessageA(window, WM_APP + 1, 0, reinterpret_cast<LPARAM>(key));
}
