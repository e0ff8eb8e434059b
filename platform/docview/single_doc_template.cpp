/*
 * Makes, reuses and closes a program's one document with the help of three factories.
 * OpenDocumentFile makes the document if needed, finds its frame through the first view or builds
 * one with CreateNewFrame, loads the content and only then has the frame show it. The view factory
 * travels to the frame in the creation context. document_ owns the document until RemoveDocument
 * or a failed first opening lets it go.
 */
#include "platform/docview/single_doc_template.h"

#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"

namespace {

constexpr char kUntitled[] = "Untitled";

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    std::size_t newline = text.find('\n', start);
    // Without a further newline the count is huge and substr stops at the end of the text.
    // "A\n\nB" gives "A", "" and "B"; an empty text gives one empty part.
    parts.emplace_back(text.substr(start, newline - start));
    if (newline == std::string_view::npos) return parts;
    start = newline + 1;
  }
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(std::string_view docString, DocumentFactory newDocument,
                                       FrameFactory newFrame, ViewFactory newView)
    : parts_(SplitLines(docString)),
      newDocument_(std::move(newDocument)),
      newFrame_(std::move(newFrame)),
      newView_(std::move(newView)) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAllDocuments(); }

BOOL CSingleDocTemplate::GetDocString(std::string& text, int index) const {
  text.clear();
  // For the string "App\nDoc", index 1 gives "Doc", index 4 gives TRUE with an empty text, and
  // index 7 gives FALSE.
  if (index < windowTitle || index > regFileTypeName) return FALSE;
  if (static_cast<std::size_t>(index) < parts_.size()) text = parts_[index];
  return TRUE;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument& document) const {
  std::string title;
  GetDocString(title, docName);
  document.SetTitle(title.empty() ? kUntitled : title.c_str());
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible) {
  // This flag and frameCreated record what this call made, so that a failure undoes only that and
  // leaves an earlier document and frame standing.
  const bool documentCreated = document_ == nullptr;
  if (documentCreated) {
    document_ = newDocument_();
    document_->m_pDocTemplate = this;
  }
  CDocument& document = *document_;

  CFrameWnd* frame = nullptr;
  if (!document.GetViews().empty()) frame = document.GetViews().front()->GetParentFrame();
  const bool frameCreated = frame == nullptr;
  if (frameCreated) frame = CreateNewFrame(document);
  if (frame == nullptr) {
    // The frame has already deleted itself, so only a new document is left to drop.
    if (documentCreated) document_.reset();
    return nullptr;
  }

  BOOL opened = FALSE;
  if (path == nullptr) {
    // The default title is set first, so OnNewDocument can replace it.
    SetDefaultTitle(document);
    opened = document.OnNewDocument();
  } else {
    opened = document.OnOpenDocument(path);
    if (opened) document.SetPathName(path);
  }
  if (!opened) {
    // The frame goes before the document, because the destructor of its view calls RemoveView on
    // the document.
    if (frameCreated) frame->DestroyWindow();
    if (documentCreated) document_.reset();
    return nullptr;
  }

  CWinApp* app = AfxGetApp();
  // This must precede InitialUpdateFrame, which applies the application's m_nCmdShow only if the
  // frame is already the main window.
  if (frameCreated && app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = frame;
  frame->InitialUpdateFrame(&document, makeVisible);
  return &document;
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument& document) {
  CCreateContext context{&document, newView_};
  std::string title;
  GetDocString(title, windowTitle);
  // From here the frame belongs to its window, which deletes it.
  CFrameWnd* frame = newFrame_().release();
  // The context lives on the stack, so it may be used only while LoadFrame runs. On failure the
  // frame has deleted itself.
  return frame->LoadFrame(title.c_str(), kDefaultFrameStyle, nullptr, &context) ? frame : nullptr;
}

void CSingleDocTemplate::CloseAllDocuments() {
  if (document_) document_->OnCloseDocument();
}

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
  // The reset deletes the document, so a caller that is a method of it must not use its members
  // afterwards. A pointer to another document is ignored.
  if (document_.get() == document) document_.reset();
}
