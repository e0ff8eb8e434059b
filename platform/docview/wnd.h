#pragma once
// A window of the document/view classes: a command target that owns a handle in the
// window table and takes its messages. Messages are looked up in the message tables
// first; WM_CREATE, WM_COMMAND and WM_CLOSE then go to OnCreate, OnCmdMsg and OnClose,
// and anything else to DefWindowProcA.

#include "platform/docview/cmd_target.h"
#include "platform/win/window.h"

#include <string>

class QWidget;

class CWnd : public CCmdTarget, public WindowMessageTarget {
 public:
  CWnd() = default;
  // Destroys the window if it is still there.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The Qt widget that is this window's face.
  QWidget* GetWidget() const;
  DWORD GetStyle() const;

  BOOL ShowWindow(int command);
  void UpdateWindow();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL DestroyWindow();
  void SetWindowText(LPCSTR text);

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) final;

 protected:
  // 0 to go on, -1 to fail the creation.
  virtual int OnCreate(LPCREATESTRUCT createStruct) { return 0; }
  virtual void OnClose();
  // Called once the window is gone, or when its creation failed; frames and views
  // delete themselves here.
  virtual void PostNcDestroy() {}

  // Makes the window with `widget` as its face (a class of null takes the library's own).
  // On failure PostNcDestroy has run, so `this` may be gone.
  BOOL CreateWidgetWindowFor(QWidget* widget, CREATESTRUCT& createStruct);

 private:
  bool creating_ = false;
};

// The class the library's frames and views are made with when no other is asked for.
LPCSTR LibraryWindowClass();
