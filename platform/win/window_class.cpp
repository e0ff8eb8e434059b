/*
 * Keeps the process's window classes in one list and finds them by name without regard to case.
 * Registration copies the caller's structure and its names, and FindWindowClass hands the window
 * table the registered name and procedure. Every lookup goes through FindRecord, so registering,
 * querying and unregistering agree on what counts as the same name.
 */
#include "platform/win/window_class.h"

#include "platform/win/qt_text.h"
#include "platform/win/window_table.h"

#include <list>

namespace {

// Registered classes get atoms from here up, as Windows numbers them.
constexpr ATOM kFirstAtom = 0xC000;

// The name pointers in `info` belong to the caller and may go stale after registration; the
// strings hold the lasting copies.
struct ClassRecord {
  WNDCLASSA info;
  std::string name;
  std::string menuName;
  ATOM atom;
};

// A list, so that the menu names handed out by GetClassInfoA stay put.
std::list<ClassRecord>& Classes() {
  static std::list<ClassRecord> classes;
  return classes;
}

std::list<ClassRecord>::iterator FindRecord(std::string_view name) {
  std::list<ClassRecord>& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (EqualIgnoringCase(it->name, name)) return it;
  }
  return classes.end();
}

}  // namespace

std::optional<WindowClass> FindWindowClass(std::string_view name) {
  auto it = FindRecord(name);
  if (it == Classes().end()) return std::nullopt;
  // Gives the spelling used at registration, whatever case the caller asked in.
  return WindowClass{it->name, it->info.lpfnWndProc};
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      *windowClass->lpszClassName == '\0' || windowClass->lpfnWndProc == nullptr) {
    return 0;
  }
  if (FindRecord(windowClass->lpszClassName) != Classes().end()) return 0;
  // The counter moves just on success and never goes back, so the first class gets 0xC000, the
  // next 0xC001, and unregistering frees no atom for the next class.
  static ATOM nextAtom = kFirstAtom;
  ClassRecord record{*windowClass, windowClass->lpszClassName,
                     windowClass->lpszMenuName ? windowClass->lpszMenuName : "", nextAtom++};
  Classes().push_back(std::move(record));
  return Classes().back().atom;
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) return 0;
  const WNDCLASSA plain{windowClass->style,       windowClass->lpfnWndProc,  windowClass->cbClsExtra,
                        windowClass->cbWndExtra,  windowClass->hInstance,    windowClass->hIcon,
                        windowClass->hCursor,     windowClass->hbrBackground, windowClass->lpszMenuName,
                        windowClass->lpszClassName};
  return RegisterClassA(&plain);
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* windowClass) {
  if (className == nullptr || windowClass == nullptr) return FALSE;
  auto it = FindRecord(className);
  if (it == Classes().end()) return FALSE;
  *windowClass = it->info;
  // The stored pointer merely tells whether there was a menu name; the text comes from the
  // record's copy, which is valid until the class is unregistered.
  windowClass->lpszMenuName = it->info.lpszMenuName ? it->menuName.c_str() : nullptr;
  windowClass->lpszClassName = className;
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  if (className == nullptr) return FALSE;
  auto it = FindRecord(className);
  // Windows are looked for under the registered spelling, not the caller's. A class still in use
  // stays, so its windows keep a registered class.
  if (it == Classes().end() || WindowsOfClassExist(it->name)) return FALSE;
  Classes().erase(it);
  return TRUE;
}
