#pragma once
// The program's main frame with its record view, made from the program's own template
// and hidden, for tests and benchmarks that run it in their own process. Free of any
// test framework, so that a benchmark can use it too.

#include "app/returndata/converter_view.h"
#include "app/shell/converter_doc_template.h"
#include "app/shell/main_frame.h"
#include "app/shell/resource_ids.h"
#include "platform/docview/single_doc_template.h"
#include "platform/docview/win_app.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <utility>

// An application object with the program's title, which the frame takes, and none of
// its start-up.
class FrameApp : public CWinApp {
 public:
  FrameApp() : CWinApp(kApplicationTitle) {}
};

// Where a frame differs from the usual one; the defaults are the usual.
struct HiddenFrameOptions {
  // The program itself registers its class with CS_DBLCLKS.
  UINT classStyle = 0;
  WNDPROC windowProcedure = DefWindowProcA;
  // Empty for the program's record view.
  CSingleDocTemplate::ViewFactory newView;
};

// Registers the main window class, adds the program's template to `app` and makes a
// new document in a hidden main frame. Returns the frame's record view; null when the
// class was already registered or the frame or view was not made. The caller closes
// the documents and unregisters the class.
inline CBrelConverterView* OpenHiddenRecordView(CWinApp& app, HiddenFrameOptions options = {}) {
  WNDCLASSA windowClass{};
  windowClass.style = options.classStyle;
  windowClass.lpfnWndProc = options.windowProcedure;
  windowClass.lpszClassName = kMainWindowClass;
  if (RegisterClassA(&windowClass) == 0) return nullptr;
  app.AddDocTemplate(options.newView ? MakeConverterDocTemplate(std::move(options.newView))
                                     : MakeConverterDocTemplate());
  app.m_nCmdShow = SW_HIDE;
  app.OnFileNew();
  auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
  return frame ? dynamic_cast<CBrelConverterView*>(frame->GetActiveView()) : nullptr;
}
