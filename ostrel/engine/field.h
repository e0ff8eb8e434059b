/*
 * Pairs one field of the file's tree with its position under its parent.
 */
#pragma once
// A field of an open document's node.

#include "ostrel/engine/engine_object.h"
#include "ostrel/format/qvz_file.h"

#include <memory>
#include <string>

class Field final : public EngineObject<IOstrelField> {
 public:
  Field(std::shared_ptr<const QvzField> field, SHORT index);

  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Id(LONG* id) override;
  HRESULT get_Index(SHORT* index) override;
  HRESULT get_Type(SHORT* type) override;
  HRESULT get_Presence(SHORT* presence) override;
  HRESULT get_Value(VARIANT* value) override;

 private:
  // Declared before where_, which the constructor builds from it.
  std::shared_ptr<const QvzField> field_;
  // The position used to fetch the field; the tree does not record it.
  SHORT index_;
  std::string where_;
};
