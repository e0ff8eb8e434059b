/*
 * Walks the tree on demand: a node object wraps one tree node, and get_Child and get_Field create
 * a new object at each call. Both convert and check the index, then look at the found item's own
 * marks, and only then allocate. Tree data is not copied, since the new object points into the
 * tree and shares its ownership.
 */
#include "ostrel/engine/node.h"

#include "ostrel/engine/answers.h"
#include "ostrel/engine/field.h"
#include "platform/com/error_info.h"

namespace {

// The 0-based position `index` gives among `count` items.
HRESULT ReadIndex(const VARIANT& index, std::size_t count, SHORT& position) {
  // Any variant that converts to a 16-bit integer will do, so a LONG 2 gives position 2, while a
  // LONG 40000 does not fit and fails here.
  VariantHolder converted;
  if (const HRESULT result = VariantChangeType(&converted, &index, 0, VT_I2); FAILED(result)) {
    return ReportError(result, kOstrelSource, "the index is not a number");
  }
  // With 3 items, 2 passes and 3 is refused; with none, no index passes.
  if (converted.iVal < 0 || static_cast<std::size_t>(converted.iVal) >= count) {
    return ReportError(E_INVALIDARG, kOstrelSource,
                       "no item " + std::to_string(converted.iVal) + " among " +
                           std::to_string(count));
  }
  position = converted.iVal;
  return S_OK;
}

// The node's counts fit: the reader refuses more than a SHORT holds.
SHORT CountOf(std::size_t size) { return static_cast<SHORT>(size); }

}  // namespace

// where_ reads node_, not the moved-from parameter, so node_ must stay declared before it.
Node::Node(std::shared_ptr<const QvzNode> node, SHORT depth)
    : node_(std::move(node)), depth_(depth), where_(WhereOf(*node_)) {}

HRESULT Node::get_Name(BSTR* name) {
  return AnswerText(node_->failures, QvzOperation::Name, where_, node_->name, name);
}

HRESULT Node::get_Id(LONG* id) {
  return AnswerNumber(node_->failures, QvzOperation::Id, where_, node_->id, id);
}

HRESULT Node::get_Depth(SHORT* depth) {
  return AnswerNumber(node_->failures, QvzOperation::Depth, where_, depth_, depth);
}

HRESULT Node::get_ChildCount(SHORT* count) {
  return AnswerNumber(node_->failures, QvzOperation::ChildCount, where_,
                      CountOf(node_->children.size()), count);
}

HRESULT Node::get_FieldCount(SHORT* count) {
  return AnswerNumber(node_->failures, QvzOperation::FieldCount, where_,
                      CountOf(node_->fields.size()), count);
}

HRESULT Node::get_Child(VARIANT index, IOstrelCollection** child) {
  if (!child) return E_POINTER;
  *child = nullptr;
  SHORT position = 0;
  if (const HRESULT result = ReadIndex(index, node_->children.size(), position); FAILED(result)) {
    return result;
  }
  // The reference stays valid because the tree is const once read and node_ keeps it alive.
  const QvzNode& found = node_->children[position];
  // The mark is the child's, not this node's, so one child can fail while its siblings are still
  // fetched.
  if (const auto marked = MarkedResult(found.failures, QvzOperation::Fetch, WhereOf(found))) {
    return *marked;
  }
  *child = new Node(std::shared_ptr<const QvzNode>(node_, &found), static_cast<SHORT>(depth_ + 1));
  return S_OK;
}

HRESULT Node::get_Field(VARIANT index, IOstrelField** field) {
  if (!field) return E_POINTER;
  *field = nullptr;
  SHORT position = 0;
  if (const HRESULT result = ReadIndex(index, node_->fields.size(), position); FAILED(result)) {
    return result;
  }
  const QvzField& found = node_->fields[position];
  if (const auto marked = MarkedResult(found.failures, QvzOperation::Fetch, WhereOf(found))) {
    return *marked;
  }
  *field = new Field(std::shared_ptr<const QvzField>(node_, &found), position);
  return S_OK;
}
