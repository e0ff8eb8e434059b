#pragma once
// A view of a document: a plain Qt widget filling its frame, with a handle in the window
// table. Views are made by their frame and delete themselves with their window. A
// command that reaches the view is offered to the view, then to its document.

#include "platform/docview/wnd.h"

class CDocument;
class CFrameWnd;
class QPrinter;

constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;

class CView : public CWnd {
 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return frame_; }

  // The first look at the document, before the frame is shown.
  virtual void OnInitialUpdate();
  // The document changed (see CDocument::UpdateAllViews); repaints by default.
  virtual void OnUpdate(CView* sender, LPARAM hint);

  BOOL OnCmdMsg(UINT id) override;

  // Printing prints the view as it looks on screen, scaled to fit one page: after the
  // print dialog, straight to the default printer, or in a preview window.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  void PrintTo(QPrinter& printer);

  // Makes the view's window inside `frame`, for `document`. On failure the view has
  // deleted itself.
  BOOL Create(CFrameWnd& frame, CDocument* document);

 protected:
  void PostNcDestroy() override;

  CDocument* m_pDocument = nullptr;

 private:
  friend class CDocument;
  CFrameWnd* frame_ = nullptr;
};
