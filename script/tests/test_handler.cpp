// A collection handler for the machine's tests. Its collection "Root" has three
// rows, a member "Leaf" and a child collection "Sub" whose member "Name" holds
// "Ada"; its columns are Leaf and Name. Asked for "empty", it gives a collection
// without rows.

#include <cstring>
#include <string>

#include "script/abs_layer.h"
#include "script/tests/test_handler.h"

#ifndef TEST_ABS_VERSION
#define TEST_ABS_VERSION kAbsVersion
#endif

namespace {

TestHandlerState gState;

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

AbsObject gRoot = {&kOperations, "Root", "Collection"};
AbsObject gSub = {&kOperations, "Sub", "collection"};
AbsObject gLeaf = {&kOperations, "Leaf", "String"};
AbsObject gName = {&kOperations, "Name", "String"};
AbsObject gEmpty = {&kOperations, "Empty", "Collection"};

int AtEnd(AbsObject* self) { return self == &gEmpty || gState.position >= 3; }

AbsObject* ColumnByIndex(AbsObject*, int64_t index) {
  if (index == 0) return &gLeaf;
  return index == 1 ? &gName : nullptr;
}

AbsObject* ChildByName(AbsObject* self, const char* name) {
  if (self == &gRoot && std::strcmp(name, "Sub") == 0) return &gSub;
  if (self == &gRoot && std::strcmp(name, "Leaf") == 0) return &gLeaf;
  if (self == &gSub && std::strcmp(name, "Name") == 0) return &gName;
  return nullptr;
}

const char* Value(AbsObject* self) { return self == &gName ? "Ada" : "leaf value"; }

bool FirstArgumentIs(const AbsArgument* arguments, int count, const char* text) {
  return count > 0 && std::strcmp(reinterpret_cast<const char*>(arguments[0]), text) == 0;
}

}  // namespace

extern "C" {

TestHandlerState* GetTestHandlerState() { return &gState; }

AbsObject* LoadCollection(int, const AbsArgument* arguments, int count) {
  if (FirstArgumentIs(arguments, count, "none")) return nullptr;
  return FirstArgumentIs(arguments, count, "empty") ? &gEmpty : &gRoot;
}

void DestroyCollection(AbsObject*) { ++gState.destroyed; }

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
