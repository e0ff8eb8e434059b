/*
 * Hands out the root node at depth 0, through a pointer that shares ownership of the whole file,
 * so the node may outlive the document.
 */
#include "ostrel/engine/document.h"

#include "ostrel/engine/answers.h"
#include "ostrel/engine/node.h"

Document::Document(std::shared_ptr<const QvzFile> file) : file_(std::move(file)) {}

HRESULT Document::GetRoot(IOstrelCollection** root) {
  if (!root) return E_POINTER;
  *root = nullptr;
  if (const auto marked = MarkedResult(file_->failures, QvzOperation::Root, "the document")) {
    return *marked;
  }
  *root = new Node(std::shared_ptr<const QvzNode>(file_, &file_->root), 0);
  return S_OK;
}
