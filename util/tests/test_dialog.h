#pragma once
// A dialog window for the controls' tests: a top-level widget with a handle, to which
// items are added by control id.

#include "platform/tests/qt_application.h"
#include "platform/win/dialog_items.h"
#include "platform/win/messages.h"
#include "platform/win/widget_window.h"

#include <QWidget>

class TestDialog {
 public:
  TestDialog() {
    WNDCLASSA existing{};
    if (!GetClassInfoA(nullptr, kClass, &existing)) {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = DefWindowProcA;
      windowClass.lpszClassName = kClass;
      RegisterClassA(&windowClass);
    }
    CREATESTRUCTA create{.cy = 300, .cx = 400, .y = 100, .x = 100, .lpszClass = kClass};
    handle_ = CreateWidgetWindow(new QWidget, create);
    ShowWindow(handle_, SW_SHOW);
  }
  ~TestDialog() {
    DestroyWindow(handle_);
    ProcessPendingEvents();
  }
  TestDialog(const TestDialog&) = delete;
  TestDialog& operator=(const TestDialog&) = delete;

  // The item placed at `geometry`, a child of the dialog with the control id.
  template <typename Widget>
  Widget* Add(int id, QRect geometry = QRect(10, 10, 100, 20)) {
    auto* item = new Widget;
    item->setGeometry(geometry);
    CreateDialogItem(handle_, item, id);
    return item;
  }

  // Makes the dialog the active window, so that its items can take the focus.
  void Activate() {
    Widget()->activateWindow();
    QApplication::setActiveWindow(Widget());
  }

  HWND Handle() const { return handle_; }
  QWidget* Widget() const { return WidgetFromHandle(handle_); }

 private:
  static constexpr char kClass[] = "ControlsTestDialog";
  HWND handle_ = nullptr;
};
