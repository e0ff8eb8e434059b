#pragma once
// The program's single document. It has no file of its own; it carries the link to the
// professional product's database, which this program never opens, and it is the
// automation object "Kelvo.Document".

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/docview/document.h"

#include <memory>

class CBrelClientSet;
class CDaoDatabase;

class CBrelConverterDoc : public CDocument {
 public:
  CBrelConverterDoc();
  ~CBrelConverterDoc() override;

  // Makes the database object, unopened. When that fails it says so and the program
  // goes on without one.
  void ConnectDatabase();

  // The document's automation object, with a reference of the caller's own.
  ComPtr<IDispatch> GetIDispatch() const { return automation_; }

  // Null after a failed ConnectDatabase.
  std::unique_ptr<CDaoDatabase> DocumentDatabase;
  // The client set the record view takes; null, since no set is opened.
  std::unique_ptr<CBrelClientSet> DocumentClientSet;

 private:
  ComPtr<IDispatch> automation_;
};
