#include "platform/docview/view.h"

#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"

#include <QWidget>

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CView* sender, LPARAM hint) {
  if (QWidget* widget = GetWidget()) widget->update();
}

BOOL CView::OnCmdMsg(UINT id) {
  if (CWnd::OnCmdMsg(id)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id);
}

BOOL CView::Create(CFrameWnd& frame, CDocument* document) {
  frame_ = &frame;
  CREATESTRUCT createStruct{.hwndParent = frame.GetSafeHwnd(),
                            .cy = CW_USEDEFAULT,
                            .cx = CW_USEDEFAULT,
                            .y = CW_USEDEFAULT,
                            .x = CW_USEDEFAULT,
                            .style = static_cast<LONG>(WS_CHILD | WS_VISIBLE),
                            .lpszName = ""};
  if (!CreateWidgetWindowFor(new QWidget, createStruct)) return FALSE;
  m_pDocument = document;
  if (document != nullptr) document->AddView(this);
  return TRUE;
}

void CView::PostNcDestroy() {
  if (frame_ != nullptr && frame_->GetActiveView() == this) frame_->SetActiveView(nullptr);
  delete this;
}
