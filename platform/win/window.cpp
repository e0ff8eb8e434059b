/*
 * Creates windows without a widget, posts messages, handles unhandled ones and reads or writes
 * window text, all on top of the window table. A posted message waits in Qt's event queue and then
 * goes through SendMessageA, so it arrives by the same path as a sent one. Text is kept in the
 * record's title, but for a control the widget's own text comes first and the title is the
 * fallback.
 */
#include "platform/win/window.h"

#include "platform/win/dialog_items.h"
#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/window_table.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  CREATESTRUCTA create{.lpCreateParams = param,
                       .hwndParent = parent,
                       .cy = height,
                       .cx = width,
                       .y = y,
                       .x = x,
                       .style = static_cast<LONG>(style),
                       .lpszName = windowName,
                       .lpszClass = className,
                       .dwExStyle = exStyle};
  // With no target object and no widget, the messages go to the procedure of the class.
  return CreateWindowRecord(create, nullptr, nullptr);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || !IsWindow(window)) return FALSE;
  // Calls queued on one object are delivered in the order they were queued.
  QMetaObject::invokeMethod(
      application,
      [=] {
        // Checked again at delivery, as the window may have gone in the meantime. The parameters
        // are copied but not what they point to, so a pointer in lParam must stay valid until
        // then.
        if (IsWindow(window)) SendMessageA(window, message, wParam, lParam);
      },
      Qt::QueuedConnection);
  return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

namespace {

// A control's text is what it shows; any other window's is its title.
bool IsControl(const WindowRecord& record) {
  return record.widget && (record.style & WS_CHILD) != 0;
}

}  // namespace

int GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || text == nullptr || maxCount <= 0) return 0;
  std::string controlText;
  const std::string& title =
      IsControl(*record) && ReadControlText(*record->widget, controlText) ? controlText
                                                                           : record->title;
  // One place is kept for the NUL: maxCount 5 and the title "Editor" give "Edit" and 4.
  std::size_t count = std::min(title.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(text, title.data(), count);
  text[count] = '\0';
  return static_cast<int>(count);
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return FALSE;
  // A null text counts as empty. The title is stored for controls too, so GetWindowTextA has it
  // when ReadControlText fails.
  record->title = text ? text : "";
  if (record->widget && !(IsControl(*record) && WriteControlText(*record->widget, record->title))) {
    record->widget->setWindowTitle(QStringFromAnsi(record->title));
  }
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  // Blocks the calling thread; on the GUI thread, queued messages wait until it returns.
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
