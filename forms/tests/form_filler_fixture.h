#pragma once
// What the form window tests share: a window host that records its hooks, templates
// built by qvfgen, and a shown window of a chosen size on the offscreen platform.

#include "forms/form_filler.h"
#include "platform/tests/qt_application.h"
#include "platform/win/client_area.h"
#include "platform/win/colors.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_long.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RecordingFiller : public CFormFiller {
 public:
  using CFormFiller::GetDocInfo;

  void OnSetPage() override {
    calls.push_back("OnSetPage");
    CFormFiller::OnSetPage();
  }
  void RequestForText(int id, int instance, CBoxText& text) override {
    calls.push_back("RequestForText " + std::to_string(id) + " " + std::to_string(instance));
    CFormFiller::RequestForText(id, instance, text);
  }

  std::vector<std::string> calls;
};

// The form's window at 800 x 600, shown and active, as keys need it. Call it through
// ASSERT_NO_FATAL_FAILURE.
inline void ShowActive(CFormFiller& filler) {
  const RECT place{0, 0, 800, 600};
  ASSERT_TRUE(filler.DisplayForm(nullptr, &place));
  ShowWindow(filler.GetFormWnd(), SW_SHOW);
  QWidget* widget = WidgetFromHandle(filler.GetFormWnd());
  widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
}

// The colour of the canvas around the page.
inline QColor Background() { return QColorFromRef(GetSysColor(COLOR_APPWORKSPACE)); }

class FormFillerTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    // Every number below is worked out by hand for the offscreen screen.
    const POINT perInch = ScreenPixelsPerInch();
    ASSERT_EQ(perInch.x, 96);
    ASSERT_EQ(perInch.y, 96);
  }

  void TearDown() override {
    filler_.reset();
    ProcessPendingEvents();
    SetPresenter(nullptr);
  }

  static std::string TemplatePath(const char* name) {
    return std::string(TEST_TEMPLATES) + "/" + name + ".qvf";
  }

  int Load(const char* name) { return filler_->LoadForm(TemplatePath(name).c_str(), false); }

  // A top-level form window whose widget is width x height, shown.
  void Show(int width, int height) {
    const RECT place{0, 0, width, height};
    ASSERT_TRUE(filler_->DisplayForm(nullptr, &place));
    ShowWindow(Window(), SW_SHOW);
    ProcessPendingEvents();
  }

  void Resize(int width, int height) {
    SetWindowPos(Window(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    ProcessPendingEvents();
  }

  HWND Window() const { return filler_->GetFormWnd(); }
  QWidget* Widget() const { return WidgetFromHandle(Window()); }

  DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(Window(), GWL_STYLE)); }

  RECT Client() const {
    RECT client{};
    GetClientRect(Window(), &client);
    return client;
  }

  static SCROLLINFO Bar(HWND window, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    return info;
  }

  // A scroll-bar control: a window of its own that holds one bar's values.
  static HWND MakeControl() {
    static const bool registered = [] {
      WNDCLASSA control{};
      control.lpfnWndProc = DefWindowProcA;
      control.lpszClassName = "TestScrollBar";
      return RegisterClassA(&control) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "TestScrollBar", "", 0, 0, 0, 10, 100, nullptr, nullptr, nullptr, nullptr);
  }

  RecordingPresenter presenter_;
  std::unique_ptr<RecordingFiller> filler_ = std::make_unique<RecordingFiller>();
};
