#include "app/consumer/document_walk.h"

#include "app/consumer/field_value.h"
#include "platform/com/com_ptr.h"

namespace consumer {

namespace {

constexpr LONG kSkippedField = -1;

VariantHolder Index(SHORT index) {
  VariantHolder value;
  value.vt = VT_I2;
  value.iVal = index;
  return value;
}

void MapField(FieldMapping& mapping, IOstrelCollection* node, SHORT index, LONG nodeId,
              NodeIntegers& integers) {
  ComPtr<IOstrelField> field;
  if (FAILED(node->get_Field(Index(index), field.Out())) || !field) return;
  SHORT place = 0;  // not used; the engine failing to give it skips the field
  LONG fieldId = 0;
  if (FAILED(field->get_Index(&place)) || FAILED(field->get_Id(&fieldId))) return;
  if (fieldId == kSkippedField) return;
  // Without its type, presence or value the field would be mapped as empty or 0,
  // over what another field may have stored.
  SHORT type = 0;
  SHORT presence = 0;
  VariantHolder value;
  if (FAILED(field->get_Type(&type)) || FAILED(field->get_Presence(&presence)) ||
      FAILED(field->get_Value(&value))) {
    return;
  }
  mapping.MapDocumentField(nodeId, fieldId, presence, value, FieldText(type, value), integers);
}

}  // namespace

void WalkDocumentFields(FieldMapping& mapping, IOstrelCollection* node, int depth, int& rowFlag) {
  SHORT childCount = 0;
  if (FAILED(node->get_ChildCount(&childCount))) return;
  // Without its identifier the node's fields could not be told apart from another
  // node's, nor its children given the right row flag.
  LONG nodeId = 0;
  if (FAILED(node->get_Id(&nodeId))) return;

  NodeIntegers integers(rowFlag);
  int& childRowFlag =
      nodeId == kEmploymentNode || nodeId == kSelfEmploymentNode ? integers.ownRowFlag : rowFlag;
  for (SHORT index = 0; index < childCount; ++index) {
    ComPtr<IOstrelCollection> child;
    if (FAILED(node->get_Child(Index(index), child.Out())) || !child) return;
    WalkDocumentFields(mapping, child.Get(), depth + 1, childRowFlag);
  }

  SHORT nodeDepth = 0;  // not used; the engine failing to give it ends the node's walk
  if (FAILED(node->get_Depth(&nodeDepth))) return;
  SHORT fieldCount = 0;
  if (FAILED(node->get_FieldCount(&fieldCount))) return;
  for (SHORT index = 0; index < fieldCount; ++index) {
    MapField(mapping, node, index, nodeId, integers);
  }
}

}  // namespace consumer
