/*
 * Gives a document a widget to be seen in and prints by drawing that same widget on a printer.
 * Create ties the view to its frame and then to its document; PostNcDestroy and the destructor
 * undo those ties. The three print commands differ only in how they obtain a printer and all end
 * in PrintTo.
 */
#include "platform/docview/view.h"

#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"

#include "platform/win/presenter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

CView::~CView() {
  // The pointer is still null when Create failed, as the view joins the document only once its
  // window exists.
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

// Going through OnUpdate means that a view overriding only that method also gets its first
// content.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CView* sender, LPARAM hint) {
  // The repaint is queued, so several updates in a row can end in one paint.
  if (QWidget* widget = GetWidget()) widget->update();
}

BOOL CView::OnCmdMsg(UINT id) {
  if (CWnd::OnCmdMsg(id)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id);
}

BOOL CView::Create(CFrameWnd& frame, CDocument* document) {
  // Set before the window is made, so GetParentFrame already answers during creation.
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
  // Without this the frame would keep a pointer to a deleted view; another view that has become
  // active since is left in place.
  if (frame_ != nullptr && frame_->GetActiveView() == this) frame_->SetActiveView(nullptr);
  delete this;
}

void CView::PrintTo(QPrinter& printer) {
  QWidget* widget = GetWidget();
  if (widget == nullptr) return;
  QPainter painter(&printer);
  if (!painter.isActive()) {
    AfxMessageBox("The printer could not be started.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  // The smaller ratio keeps the proportions and fits both sides: an 800 by 600 widget on a 4800 by
  // 6000 page gives 6 and 10, so it prints at 6 as 4800 by 3600. The floor of 1 avoids dividing by
  // zero.
  const double scale = std::min(page.width() / std::max(1, widget->width()),
                                page.height() / std::max(1, widget->height()));
  painter.scale(scale, scale);
  widget->render(&painter);
}

void CView::OnFilePrint() {
  QPrinter printer;
  QPrintDialog dialog(&printer, GetWidget());
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

void CView::OnFilePrintDirect() {
  QPrinter printer;
  PrintTo(printer);
}

void CView::OnFilePrintPreview() {
  QPrintPreviewDialog dialog(GetWidget());
  // The preview can ask for its pages repeatedly, and each request renders the widget afresh.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [this](QPrinter* printer) { PrintTo(*printer); });
  dialog.exec();
}
