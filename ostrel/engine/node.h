#pragma once
// A node of an open document. It shares the document's tree, which lives while any
// of its nodes or fields does.

#include "ostrel/engine/engine_object.h"
#include "ostrel/format/qvz_file.h"

#include <memory>
#include <string>

class Node final : public EngineObject<IOstrelCollection> {
 public:
  Node(std::shared_ptr<const QvzNode> node, SHORT depth);

  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Id(LONG* id) override;
  HRESULT get_Depth(SHORT* depth) override;
  HRESULT get_ChildCount(SHORT* count) override;
  HRESULT get_FieldCount(SHORT* count) override;
  HRESULT get_Child(VARIANT index, IOstrelCollection** child) override;
  HRESULT get_Field(VARIANT index, IOstrelField** field) override;

 private:
  std::shared_ptr<const QvzNode> node_;
  SHORT depth_;
  std::string where_;
};
