// A collection handler for the machine's tests. Its collection "Root" has three
// rows, a member "Leaf" and a child collection "Sub" whose member "Name" holds
// "Ada".

#include <cstring>

#include "script/abs_layer.h"
#include "script/tests/test_handler.h"

#ifndef TEST_ABS_VERSION
#define TEST_ABS_VERSION kAbsVersion
#endif

namespace {

TestHandlerState gState;

AbsObject* ChildByName(AbsObject* self, const char* name);
const char* Value(AbsObject* self);
int AtEnd(AbsObject*) { return gState.position >= 3; }
void MoveFirst(AbsObject*) { gState.position = 0; }
void MoveNext(AbsObject*) { ++gState.position; }
void SelectRow(AbsObject*, int64_t row) { gState.selectedRow = row; }

// Only the operations the machine calls.
const AbsObjectOperations kOperations = {nullptr, Value,    nullptr,  nullptr,  nullptr,
                                         ChildByName, AtEnd, MoveFirst, MoveNext, SelectRow};

AbsObject gRoot = {&kOperations, "Root", "Collection"};
AbsObject gSub = {&kOperations, "Sub", "collection"};
AbsObject gLeaf = {&kOperations, "Leaf", "String"};
AbsObject gName = {&kOperations, "Name", "String"};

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
  return FirstArgumentIs(arguments, count, "none") ? nullptr : &gRoot;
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
