#pragma once
// The frame of a document: a Qt main window with a handle in the window table, holding
// the document's view. Frames are made with new and delete themselves when their window
// is destroyed. A command that reaches the frame is offered to the active view (which
// offers it to its document), then to the frame, then to the application.

#include "platform/docview/wnd.h"
#include "platform/win/messages.h"

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CView;

// A frame's style unless the program asks for another.
constexpr DWORD kDefaultFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;

// What a frame needs to make its view.
struct CCreateContext {
  CDocument* m_pCurrentDoc = nullptr;
  std::function<std::unique_ptr<CView>()> m_newView;
};

class CFrameWnd : public CWnd {
 public:
  // The frame's own title; the window shows it, after the document's name when the
  // style has FWS_ADDTOTITLE.
  std::string m_strTitle;

  // May change the style, size, position, class and title the window is made with.
  virtual BOOL PreCreateWindow(CREATESTRUCT& createStruct);
  BOOL LoadFrame(LPCSTR title, DWORD style = kDefaultFrameStyle, CWnd* parent = nullptr,
                 CCreateContext* context = nullptr);
  // On failure the frame has deleted itself.
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style = kDefaultFrameStyle,
              CWnd* parent = nullptr, CCreateContext* context = nullptr);

  CView* GetActiveView() const { return activeView_; }
  void SetActiveView(CView* view) { activeView_ = view; }
  CDocument* GetActiveDocument() const;

  // Lets the views take their first look at the document, shows the frame (for the main
  // window with the application's m_nCmdShow, once) and sets its title.
  void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  // -1 shows the frame normally.
  virtual void ActivateFrame(int command = -1);
  virtual void OnUpdateFrameTitle();

  BOOL OnCmdMsg(UINT id) override;

 protected:
  // Makes the view the creation context asks for.
  int OnCreate(LPCREATESTRUCT createStruct) override;
  // Closing the frame closes its document, which destroys the frame.
  void OnClose() override;
  void PostNcDestroy() override;

 private:
  CView* CreateView(CCreateContext& context);

  CView* activeView_ = nullptr;
};
