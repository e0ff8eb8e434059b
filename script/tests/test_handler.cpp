// A collection handler for the machine's tests. Its collection "Root" has three
// rows, a member "Leaf" and a child collection "Sub" whose member "Name" holds
// "Ada"; its columns are Leaf and Name. Asked for "empty", it gives a collection
// without rows.
//
// Built with TEST_HANDLER_ALLOCATES, each collection is a tree of its own, made by
// LoadCollection and deleted by DestroyCollection, as a real handler's are, so
// that a use after the free shows under the sanitizers; otherwise every load hands
// out the same two static trees and a free only counts.

#include <cstring>
#include <string>

#include "script/abs_layer.h"
#include "script/tests/test_handler.h"

#ifndef TEST_ABS_VERSION
#define TEST_ABS_VERSION kAbsVersion
#endif

namespace {

TestHandlerState gState;

struct Tree;

// Each object knows its tree, so that the operations can tell its members apart.
struct Node {
  AbsObject object;
  Tree* tree;
};

struct Tree {
  Node root, sub, leaf, name;
  bool empty;
};

Tree* TreeOf(AbsObject* self) { return reinterpret_cast<Node*>(self)->tree; }

AbsObject* ChildByName(AbsObject* self, const char* name);
const char* Value(AbsObject* self);
AbsObject* ColumnByIndex(AbsObject* self, int64_t index);
int IsValid(AbsObject*) { return 1; }
int ColumnCount(AbsObject*) { return 2; }
void Sort(AbsObject*, const char* key, int64_t order) {
  gState.sort = std::string(key) + "|" + std::to_string(order);
}
int AtEnd(AbsObject* self);
void MoveFirst(AbsObject*) { gState.position = 0; }
void MoveNext(AbsObject*) { ++gState.position; }
void SelectRow(AbsObject*, int64_t row) { gState.selectedRow = row; }

const AbsObjectOperations kOperations = {IsValid,     Value, ColumnCount, Sort,     ColumnByIndex,
                                         ChildByName, AtEnd, MoveFirst,   MoveNext, SelectRow};

void Fill(Tree& tree, bool empty) {
  tree = Tree{{{&kOperations, empty ? "Empty" : "Root", "Collection"}, &tree},
              {{&kOperations, "Sub", "collection"}, &tree},
              {{&kOperations, "Leaf", "String"}, &tree},
              {{&kOperations, "Name", "String"}, &tree},
              empty};
}

int AtEnd(AbsObject* self) {
  Tree* tree = TreeOf(self);
  return (tree->empty && self == &tree->root.object) || gState.position >= 3;
}

AbsObject* ColumnByIndex(AbsObject* self, int64_t index) {
  Tree* tree = TreeOf(self);
  if (index == 0) return &tree->leaf.object;
  return index == 1 ? &tree->name.object : nullptr;
}

AbsObject* ChildByName(AbsObject* self, const char* name) {
  Tree* tree = TreeOf(self);
  if (self == &tree->root.object && std::strcmp(name, "Sub") == 0) return &tree->sub.object;
  if (self == &tree->root.object && std::strcmp(name, "Leaf") == 0) return &tree->leaf.object;
  if (self == &tree->sub.object && std::strcmp(name, "Name") == 0) return &tree->name.object;
  return nullptr;
}

const char* Value(AbsObject* self) {
  return self == &TreeOf(self)->name.object ? "Ada" : "leaf value";
}

bool FirstArgumentIs(const AbsArgument* arguments, int count, const char* text) {
  return count > 0 && std::strcmp(reinterpret_cast<const char*>(arguments[0]), text) == 0;
}

#ifndef TEST_HANDLER_ALLOCATES
Tree gRootTree;
Tree gEmptyTree;
#endif

Tree& NewTree(bool empty) {
#ifdef TEST_HANDLER_ALLOCATES
  Tree& tree = *new Tree;
#else
  Tree& tree = empty ? gEmptyTree : gRootTree;
#endif
  Fill(tree, empty);
  return tree;
}

}  // namespace

extern "C" {

TestHandlerState* GetTestHandlerState() { return &gState; }

AbsObject* LoadCollection(int, const AbsArgument* arguments, int count) {
  if (FirstArgumentIs(arguments, count, "none")) return nullptr;
  return &NewTree(FirstArgumentIs(arguments, count, "empty")).root.object;
}

void DestroyCollection([[maybe_unused]] AbsObject* collection) {
  ++gState.destroyed;
#ifdef TEST_HANDLER_ALLOCATES
  delete TreeOf(collection);
#endif
}

#ifndef TEST_HANDLER_WITHOUT_SEND_COMMAND
int AbsSendCommand(const AbsArgument* arguments, int count) {
  gState.command.clear();
  for (int i = 0; i < count; ++i) {
    gState.command += reinterpret_cast<const char*>(arguments[i]);
    gState.command += '|';
  }
  gState.commandCount = count;
  return !FirstArgumentIs(arguments, count, "refuse");
}
#endif

int GetAbsVersion() { return TEST_ABS_VERSION; }
void AddReference() { ++gState.addReferences; }
void DeleteReference() { ++gState.deleteReferences; }

}  // extern "C"
