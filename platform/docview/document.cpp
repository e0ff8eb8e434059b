#include "platform/docview/document.h"

#include "platform/docview/frame_wnd.h"
#include "platform/docview/single_doc_template.h"
#include "platform/docview/view.h"
#include "platform/win/presenter.h"

#include <algorithm>

CDocument::~CDocument() {
  // Views that outlive their document must not reach back into it.
  for (CView* view : views_) view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR path) {
  // The user hears why the program ends rather than seeing it vanish.
  AfxMessageBox((std::string(path ? path : "") + "\nThis document cannot be opened.").c_str(),
                MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

void CDocument::OnCloseDocument() {
  // Destroying a frame destroys its views, and each view leaves this document.
  std::vector<HWND> windows;
  for (CView* view : views_) {
    CFrameWnd* frame = view->GetParentFrame();
    windows.push_back(frame ? frame->GetSafeHwnd() : view->GetSafeHwnd());
  }
  for (HWND window : windows) DestroyWindow(window);
  DeleteContents();
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR title) {
  m_strTitle = title ? title : "";
  for (CView* view : views_) {
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle();
  }
}

void CDocument::SetPathName(LPCSTR path) {
  m_strPathName = path ? path : "";
  std::size_t slash = m_strPathName.find_last_of('/');
  SetTitle(m_strPathName.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
  for (CView* view : views_) {
    if (view != sender) view->OnUpdate(sender, hint);
  }
}

void CDocument::AddView(CView* view) {
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void CDocument::RemoveView(CView* view) { std::erase(views_, view); }
