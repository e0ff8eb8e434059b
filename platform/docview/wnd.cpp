/*
 * Ties a window-table handle to a CWnd object for as long as the window lives.
 * CreateWidgetWindowFor hands the object over as message target; messages enter at WindowMessage,
 * which keeps m_hWnd current and passes them to WindowProc. WM_NCDESTROY stops there: it clears
 * the handle and may let the object delete itself, so callers must not count on the object after a
 * destruction.
 */
#include "platform/docview/wnd.h"

#include "platform/docview/win_app.h"
#include "platform/win/messages.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_table.h"

namespace {

constexpr char kLibraryWindowClass[] = "AfxFrameOrView";

}  // namespace

LPCSTR LibraryWindowClass() {
  WNDCLASSA existing{};
  if (!GetClassInfoA(nullptr, kLibraryWindowClass, &existing)) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kLibraryWindowClass;
    RegisterClassA(&windowClass);
  }
  return kLibraryWindowClass;
}

CWnd::~CWnd() {
  // Derived parts are gone by now, so virtual calls from messages sent here run CWnd's versions,
  // the empty PostNcDestroy included.
  if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

QWidget* CWnd::GetWidget() const { return WidgetFromHandle(m_hWnd); }

DWORD CWnd::GetStyle() const {
  const WindowRecord* record = FindWindowRecord(m_hWnd);
  return record ? record->style : 0;
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }

void CWnd::OnClose() { DestroyWindow(); }

LRESULT CWnd::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    // Cleared before PostNcDestroy, so that an object deleting itself there finds null in its
    // destructor and does not destroy the window again.
    m_hWnd = nullptr;
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
      app->MainWindowDestroyed();
    }
    // A window destroyed while being created is cleaned up by its creator.
    if (!creating_) PostNcDestroy();
    return 0;
  }
  // Set on each message, since OnCreate runs before CreateWidgetWindow has returned the handle.
  m_hWnd = window;
  return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const MessageEntry* entry = FindMessageHandler(message)) {
    return (this->*entry->handler)(wParam, lParam);
  }
  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_COMMAND:
      // The command id is the low word; the high word tells menus from accelerators.
      if (OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF))) return 0;
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
  }
  return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::CreateWidgetWindowFor(QWidget* widget, CREATESTRUCT& createStruct) {
  if (createStruct.lpszClass == nullptr) createStruct.lpszClass = LibraryWindowClass();
  creating_ = true;
  HWND window = CreateWidgetWindow(widget, createStruct, this);
  // Reset before PostNcDestroy, which may delete the object; no member is touched after that call.
  creating_ = false;
  if (window == nullptr) {
    PostNcDestroy();
    return FALSE;
  }
  m_hWnd = window;
  return TRUE;
}
