#pragma once
// The records behind window handles, shared by the window functions and the widget link.

#include "platform/win/window.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

// One scroll bar's values, as SCROLLINFO gives them (see scroll_bar.h).
struct ScrollBarValues {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
};

struct WindowRecord {
  HWND handle = nullptr;
  std::string className;
  std::string title;
  DWORD style = 0;
  HWND parent = nullptr;
  int controlId = 0;  // a dialog item's id; 0 for other windows
  WNDPROC procedure = nullptr;
  WindowMessageTarget* target = nullptr;  // takes the messages when set
  QPointer<QWidget> widget;               // the window's face, when it has one
  QObject* link = nullptr;                // the event filter on the widget
  bool visible = false;                   // for windows without a widget
  RECT rect{};                            // for windows without a widget
  bool destroying = false;
  LPARAM userData = 0;                    // GWLP_USERDATA
  ScrollBarValues scrollBars[3];          // SB_HORZ, SB_VERT, SB_CTL
  QPointer<QObject> scrollBarFaces;       // the Qt scroll bars showing them
};

// Null for a handle that is not (or no longer) a window. The record lives until the
// window is destroyed: do not keep the pointer across a message sent.
WindowRecord* FindWindowRecord(HWND window);

// Enters a window of a registered class, gives it `widget` (see widget_window.h) and
// sends WM_CREATE; shows it when the style has WS_VISIBLE. Null when the class is
// unknown or WM_CREATE gives -1.
HWND CreateWindowRecord(const CREATESTRUCTA& create, WindowMessageTarget* target, QWidget* widget);

bool WindowsOfClassExist(std::string_view className);

// The window whose face `widget` is; null when it is none's.
HWND WindowFromWidget(const QWidget* widget);

// Done by widget_window.cpp: takes the widget's size, title and style flags from
// `create` and watches its close and resize events.
void LinkWidget(WindowRecord& record, const CREATESTRUCTA& create);
// Puts the widget under `parent` (null: none): inside it for a WS_CHILD window, else as a
// window of its own kept above it.
void ReparentWidget(QWidget& widget, QWidget* parent, DWORD style);
// Lets the widget go when its window is destroyed: it disappears now and is deleted
// from the event loop, as it may be inside one of its own event handlers.
void ReleaseWidget(WindowRecord& record);

// Done by scroll_bar.cpp: the client area of a window, its widget (or its rectangle)
// less the window's own scroll bars that its style shows.
QRect ClientRectOf(const WindowRecord& record);
