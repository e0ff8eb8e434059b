#pragma once
// The link between the window table and the Qt widgets the user sees. A widget window
// has a handle like any other: ShowWindow, SetWindowPos, SetWindowTextA and SetParent act
// on the widget, and the widget's own events reach the window's messages:
// - a close request (the user, or QWidget::close) becomes WM_CLOSE, and the widget stays
//   open unless the window is destroyed (DefWindowProcA does that);
// - a resize of a top-level window by the user (the window system) becomes WM_SIZING
//   with the new rectangle by pointer; the window takes the rectangle the procedure
//   leaves there, which is how a window is kept from being dragged larger. Qt does not
//   say which edge moves, so the edge is always WMSZ_BOTTOMRIGHT.

#include "platform/win/window.h"

class QWidget;

// Gives `widget` a handle of a registered class, created as CreateWindowExA does: the
// position and size (unless CW_USEDEFAULT), the title and the parent come from `create`,
// and for a top-level widget the style decides the title-bar buttons (the minimise and
// maximise boxes by WS_MINIMIZEBOX and WS_MAXIMIZEBOX) and the initial state
// (WS_MAXIMIZE, WS_MINIMIZE). Messages go to `target` when given, else to the class's
// window procedure. The window takes the widget: destroying the window deletes it, and
// deleting the widget destroys the window. Null (and the widget deleted) on failure.
HWND CreateWidgetWindow(QWidget* widget, const CREATESTRUCTA& create,
                        WindowMessageTarget* target = nullptr);

// Null for a window without a widget or an invalid handle.
QWidget* WidgetFromHandle(HWND window);
