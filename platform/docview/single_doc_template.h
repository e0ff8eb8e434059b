#pragma once
// The template of a single-document program: what its document, frame and view are, and
// the document string "Title\nDocName\nFileNewName\nFilter\nFilterExt\nRegType\nRegName"
// (missing parts read as empty). It holds at most one document at a time; opening
// another reuses that document and its frame.

#include "platform/win/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
  using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
  using ViewFactory = std::function<std::unique_ptr<CView>()>;

  CSingleDocTemplate(std::string_view docString, DocumentFactory newDocument, FrameFactory newFrame,
                     ViewFactory newView);
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;
  // Closes the document.
  ~CSingleDocTemplate();

  // FALSE (and an empty text) for an index outside the document string's parts.
  BOOL GetDocString(std::string& text, int index) const;

  // A null path makes a new document (OnNewDocument), else opens the file
  // (OnOpenDocument). The first time it makes the document, a frame (which becomes the
  // application's main window when there is none) and its view. Null when anything fails.
  CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE);
  CDocument* GetDocument() const { return document_.get(); }
  void CloseAllDocuments();
  // The docName part, or "Untitled".
  void SetDefaultTitle(CDocument& document) const;

 private:
  friend class CDocument;
  void RemoveDocument(CDocument* document);
  CFrameWnd* CreateNewFrame(CDocument& document);

  std::vector<std::string> parts_;
  DocumentFactory newDocument_;
  FrameFactory newFrame_;
  ViewFactory newView_;
  std::unique_ptr<CDocument> document_;
};
