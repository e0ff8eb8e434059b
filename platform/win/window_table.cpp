/*
 * Keeps a table of window records keyed by handle and runs messages, searches and destruction
 * through it. Creation enters a record and links its widget before WM_CREATE is sent, so the
 * receiver can already use the handle. Lookups by handle go through FindWindowRecord, which
 * remembers its last hit; whoever erases a record must clear that entry too. Message receivers may
 * destroy windows, so a record is looked up again after sending. The static state has no lock, so
 * calls must come from one thread.
 */
#include "platform/win/window_table.h"

#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/window_class.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {

// Handles count up from here and are never given twice, so a stale handle stays invalid.
constexpr std::uintptr_t kFirstHandle = 0x10000;

// Ordered by handle, which is the order of creation.
std::map<std::uintptr_t, WindowRecord>& Table() {
  static std::map<std::uintptr_t, WindowRecord> table;
  return table;
}

std::uintptr_t KeyOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

HWND NewHandle() {
  static std::uintptr_t next = kFirstHandle;
  return reinterpret_cast<HWND>(next++);
}

// Gives a copy of the handles, so that DestroyWindow can erase children from the table without
// upsetting an iteration over it.
std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (const auto& [key, record] : Table()) {
    if (record.parent == window) children.push_back(record.handle);
  }
  return children;
}

// The window found last: a window is mostly sent many messages in a row. Handles are
// never given twice, so only the window's destruction makes the entry stale.
struct LastFound {
  HWND window = nullptr;
  // Entries of a std::map keep their address when others are added or erased, which is what lets
  // this pointer outlast a single lookup.
  WindowRecord* record = nullptr;
};

LastFound& LastFoundWindow() {
  static LastFound last;
  return last;
}

}  // namespace

WindowRecord* FindWindowRecord(HWND window) {
  LastFound& last = LastFoundWindow();
  if (last.record != nullptr && last.window == window) return last.record;
  auto it = Table().find(KeyOf(window));
  if (it == Table().end()) return nullptr;
  last = {window, &it->second};
  return last.record;
}

HWND CreateWindowRecord(const CREATESTRUCTA& create, WindowMessageTarget* target, QWidget* widget) {
  std::optional<WindowClass> windowClass =
      FindWindowClass(create.lpszClass ? create.lpszClass : "");
  if (!windowClass) return nullptr;
  if (create.hwndParent != nullptr && !IsWindow(create.hwndParent)) return nullptr;

  HWND window = NewHandle();
  WindowRecord& record = Table()[KeyOf(window)];
  record.handle = window;
  record.className = windowClass->name;
  record.title = create.lpszName ? create.lpszName : "";
  record.style = static_cast<DWORD>(create.style);
  record.parent = create.hwndParent;
  record.procedure = windowClass->procedure;
  record.target = target;
  record.widget = widget;
  if (widget != nullptr) {
    LinkWidget(record, create);
  } else {
    auto orZero = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
    // With CW_USEDEFAULT for x and 300 for cx, left is 0 and right is 0 + 300 = 300.
    record.rect = {orZero(create.x), orZero(create.y), orZero(create.x) + orZero(create.cx),
                   orZero(create.y) + orZero(create.cy)};
  }

  CREATESTRUCTA sent = create;
  if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&sent)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  // The receiver of WM_CREATE may have destroyed the window, so the handle is tested again before
  // it is shown.
  if (IsWindow(window) && (create.style & WS_VISIBLE)) ShowWindow(window, SW_SHOW);
  return window;
}

bool WindowsOfClassExist(std::string_view className) {
  for (const auto& [key, record] : Table()) {
    if (EqualIgnoringCase(record.className, className)) return true;
  }
  return false;
}

HWND WindowFromWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  for (const auto& [key, record] : Table()) {
    if (record.widget == widget && !record.destroying) return record.handle;
  }
  return nullptr;
}

BOOL IsWindow(HWND window) { return FindWindowRecord(window) != nullptr; }

BOOL DestroyWindow(HWND window) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return FALSE;
  // A window procedure that destroys its window again on WM_DESTROY is already on its way.
  if (record->destroying) return TRUE;
  // Set before the first message, so that a nested call returns early and the record outlives the
  // messages and the children's destruction; the lookup for ReleaseWidget below therefore finds
  // it.
  record->destroying = true;

  SendMessageA(window, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(window)) DestroyWindow(child);
  ReleaseWidget(*FindWindowRecord(window));
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  // Otherwise the remembered pointer would dangle once the entry is erased, and the dead handle
  // would still pass IsWindow.
  if (LastFoundWindow().window == window) LastFoundWindow() = {};
  Table().erase(KeyOf(window));
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  for (const auto& [key, record] : Table()) {
    if (record.parent != nullptr || record.destroying) continue;
    // A null class or title matches any window; of several matches the one created first is
    // returned.
    if (className != nullptr && !EqualIgnoringCase(record.className, className)) continue;
    if (windowName != nullptr && !EqualIgnoringCase(record.title, windowName)) continue;
    return record.handle;
  }
  return nullptr;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return 0;
  if (record->target != nullptr)
    return record->target->WindowMessage(window, message, wParam, lParam);
  return record->procedure(window, message, wParam, lParam);
}

namespace {

// The first window created after the one keyed `after` whose parent is `parent`.
HWND NextWithParent(HWND parent, std::uintptr_t after) {
  // upper_bound skips the key itself. GW_CHILD passes 0, below the first handle, to search from
  // the start; with siblings 0x10001 and 0x10003, searching after 0x10001 gives 0x10003.
  for (auto it = Table().upper_bound(after); it != Table().end(); ++it) {
    if (it->second.parent == parent) return it->second.handle;
  }
  return nullptr;
}

}  // namespace

HWND GetWindow(HWND window, UINT command) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return nullptr;
  switch (command) {
    case GW_CHILD:
      return NextWithParent(window, 0);
    case GW_HWNDNEXT:
      return NextWithParent(record->parent, KeyOf(window));
    default:
      return nullptr;
  }
}
