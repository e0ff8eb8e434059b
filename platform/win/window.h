#pragma once
// Window classes and the process's one window table. A window is a handle with a class,
// a title, a style, a parent, a show state, a position and a size, and something that
// receives its messages: the window procedure of its class, or a C++ object (the
// document/view classes). Windows the user sees are Qt widgets carrying a handle here
// (see widget_window.h). Everything runs on the GUI thread, as the program is built.

#include "platform/win/types.h"

struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// The same with its own size first and a small icon last.
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

// What a window is created with; WM_CREATE carries a pointer to it in lParam.
struct CREATESTRUCTA {
  LPVOID lpCreateParams = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

// A position or size left for the window system to choose.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// A C++ object that takes the messages of its window in place of a window procedure,
// from WM_CREATE (sent before the creating call has given the handle) to WM_NCDESTROY.
class WindowMessageTarget {
 public:
  virtual LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~WindowMessageTarget() = default;
};

// Class names compare without regard to case. RegisterClassA fails (0) on a null or
// empty name, a missing procedure or a name already registered; UnregisterClassA
// fails while windows of the class exist. GetClassInfoA gives back the caller's name.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// As RegisterClassA; also fails when cbSize is not the structure's size.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// A window without a widget, of a registered class. It gets WM_CREATE; a result of -1
// destroys it again and gives a null handle, as does an unknown class.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// Sends WM_DESTROY, destroys the child windows, then sends WM_NCDESTROY, after which the
// handle is invalid for good (handles are never reused).
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// A top-level window whose class and title both equal the given ones without regard to
// case; a null class or title matches any. Searched in the order of creation.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);

constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_CHILD = 5;
// GW_CHILD: the window's first child; GW_HWNDNEXT: its next sibling (top-level windows
// are siblings of each other). Siblings come in the order they were created, which is
// their z-order at creation; SetWindowPos does not change it. Null when there is none,
// for an invalid handle and for any other command.
HWND GetWindow(HWND window, UINT command);

// Calls the window's procedure at once, on this thread; 0 for an invalid handle.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; the Qt event loop delivers queued messages in order. FALSE when
// the handle is invalid or there is no Qt application. A message whose window is
// destroyed before delivery is dropped.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does with a message it does not handle: WM_CLOSE destroys it.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Copies at most maxCount - 1 characters and a NUL; gives the number copied.
int GetWindowTextA(HWND window, LPSTR text, int maxCount);
BOOL SetWindowTextA(HWND window, LPCSTR text);

// Gives nonzero when the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
// Gives the previous parent, null on failure. The widget of a WS_CHILD window moves into
// the parent's widget; any other stays a window of its own, kept above its new parent.
HWND SetParent(HWND child, HWND newParent);
// Null for a top-level window or an invalid handle.
HWND GetParent(HWND window);

// Sizes are those of the window's content: frames are drawn by the desktop and their
// size is unknown until a window is shown. insertAfter is HWND_TOP, HWND_BOTTOM,
// HWND_TOPMOST, HWND_NOTOPMOST or the window to be placed directly behind.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// In screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);

void Sleep(DWORD milliseconds);
