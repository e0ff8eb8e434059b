#pragma once
// The program's only top-level window. Besides framing the document it answers the
// online filing component's box queries: WM_APP asks for the text of a box
// ("FORM|BOX", in a buffer of 1024 bytes that the answer replaces) and WM_APP+1 for the
// number of instances of a form or section. The record view holds the answers.

#include "platform/docview/frame_wnd.h"

constexpr int kMainFrameWidth = 596;
constexpr int kMainFrameHeight = 431;
// Room for the answer in the sender's buffer, without the terminating zero.
constexpr std::size_t kMaxAnswerLength = 1023;

class CBrelConverterView;

class CMainFrame : public CFrameWnd {
 public:
  BOOL PreCreateWindow(CREATESTRUCT& createStruct) override;

 protected:
  // Adds the menu, File (Exit) and Help (Help, About), when the window is first seen.
  int OnCreate(LPCREATESTRUCT createStruct) override;
  LRESULT OnSizing(WPARAM edge, LPARAM rect);
  LRESULT OnAppRequestText(WPARAM instance, LPARAM buffer);
  LRESULT OnAppRequestValue(WPARAM unused, LPARAM key);

  DECLARE_MESSAGE_MAP()

 private:
  CBrelConverterView* RecordView() const;
};
