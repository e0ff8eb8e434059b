#pragma once
// A document: the data behind the views. It belongs to its document template, which
// deletes it when it is closed.

#include "platform/docview/cmd_target.h"

#include <string>
#include <vector>

class CSingleDocTemplate;
class CView;

class CDocument : public CCmdTarget {
 public:
  ~CDocument() override;

  // Empties the document for a new start; FALSE stops the creation.
  virtual BOOL OnNewDocument();
  // Reads the document from a file; FALSE makes the opening fail. The default, for
  // documents without files, says that the file cannot be opened and fails.
  virtual BOOL OnOpenDocument(LPCSTR path);
  // Destroys the frames of the views, empties the document and has the template delete it.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}

  // Also updates the titles of the frames showing the document.
  virtual void SetTitle(LPCSTR title);
  const std::string& GetTitle() const { return m_strTitle; }
  // The title becomes the file's name.
  virtual void SetPathName(LPCSTR path);
  const std::string& GetPathName() const { return m_strPathName; }

  // Calls OnUpdate of every view but `sender`.
  void UpdateAllViews(CView* sender, LPARAM hint = 0);
  const std::vector<CView*>& GetViews() const { return views_; }
  void AddView(CView* view);
  void RemoveView(CView* view);

  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

 protected:
  std::string m_strTitle;
  std::string m_strPathName;

 private:
  friend class CSingleDocTemplate;
  CSingleDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> views_;
};
