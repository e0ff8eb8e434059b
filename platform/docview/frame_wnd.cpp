/*
 * Turns a Qt main window into a document's frame and keeps track of its active view. Create stores
 * the title, lets PreCreateWindow adjust the request and carries the creation context in
 * lpCreateParams, where OnCreate finds the factory for the view. The view set there as activeView_
 * leads to the document, so titles, commands and closing depend on it. A frame without an active
 * view still works as a plain window.
 */
#include "platform/docview/frame_wnd.h"

#include "platform/docview/document.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"

#include <QMainWindow>

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& createStruct) {
  // Only a missing class is filled in, so a name passed to Create is kept.
  if (createStruct.lpszClass == nullptr) createStruct.lpszClass = LibraryWindowClass();
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(LPCSTR title, DWORD style, CWnd* parent, CCreateContext* context) {
  return Create(nullptr, title, style, parent, context);
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, CWnd* parent,
                       CCreateContext* context) {
  // lpszName below points into m_strTitle, so the title must be stored first and stay unchanged
  // until the window is made.
  m_strTitle = title ? title : "";
  CREATESTRUCT createStruct{.lpCreateParams = context,
                            .hwndParent = parent ? parent->GetSafeHwnd() : nullptr,
                            .cy = CW_USEDEFAULT,
                            .cx = CW_USEDEFAULT,
                            .y = CW_USEDEFAULT,
                            .x = CW_USEDEFAULT,
                            .style = static_cast<LONG>(style),
                            .lpszName = m_strTitle.c_str(),
                            .lpszClass = className};
  if (!PreCreateWindow(createStruct)) {
    // No window exists yet whose destruction would delete the frame, so it is done by hand; after
    // FALSE the caller must not touch the frame.
    PostNcDestroy();
    return FALSE;
  }
  return CreateWidgetWindowFor(new QMainWindow, createStruct);
}

CDocument* CFrameWnd::GetActiveDocument() const {
  return activeView_ ? activeView_->GetDocument() : nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT createStruct) {
  auto* context = static_cast<CCreateContext*>(createStruct->lpCreateParams);
  // A frame without a context or view factory is valid and stays empty, hence 0; -1 reports a
  // failed creation.
  if (context == nullptr || !context->m_newView) return 0;
  CView* view = CreateView(*context);
  if (view == nullptr) return -1;
  SetActiveView(view);
  return 0;
}

CView* CFrameWnd::CreateView(CCreateContext& context) {
  // From here the view belongs to its window, which deletes it.
  CView* view = context.m_newView().release();
  // A view that fails here has already deleted itself, so the pointer must not be used again.
  if (!view->Create(*this, context.m_pCurrentDoc)) return nullptr;
  static_cast<QMainWindow*>(GetWidget())->setCentralWidget(view->GetWidget());
  return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
  if (document != nullptr) {
    for (CView* view : document->GetViews()) {
      // Views of the same document that sit in another frame are left alone.
      if (view->GetParentFrame() == this) view->OnInitialUpdate();
    }
  }
  if (makeVisible) {
    // The main window takes the start-up command once: with m_nCmdShow at 3, the first call passes
    // 3 and leaves -1, and the next passes -1, which ActivateFrame turns into SW_SHOWNORMAL.
    int command = -1;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
      command = app->m_nCmdShow;
      app->m_nCmdShow = -1;
    }
    ActivateFrame(command);
  }
  OnUpdateFrameTitle();
}

void CFrameWnd::ActivateFrame(int command) { ShowWindow(command == -1 ? SW_SHOWNORMAL : command); }

void CFrameWnd::OnUpdateFrameTitle() {
  const CDocument* document = GetActiveDocument();
  // Document "a.txt" in a frame titled "Editor" shows "a.txt - Editor"; without a document or the
  // style bit it shows "Editor".
  if (document != nullptr && (GetStyle() & FWS_ADDTOTITLE)) {
    SetWindowText((document->GetTitle() + " - " + m_strTitle).c_str());
  } else {
    SetWindowText(m_strTitle.c_str());
  }
}

BOOL CFrameWnd::OnCmdMsg(UINT id) {
  // The first TRUE ends the search, so a handler in the view or document hides one for the same id
  // further along.
  if (activeView_ != nullptr && activeView_->OnCmdMsg(id)) return TRUE;
  if (CWnd::OnCmdMsg(id)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id);
}

void CFrameWnd::OnClose() {
  if (CDocument* document = GetActiveDocument()) {
    document->OnCloseDocument();
    // Closing the document destroys this frame, so nothing after that call may touch a member.
    return;
  }
  DestroyWindow();
}

void CFrameWnd::PostNcDestroy() { delete this; }
