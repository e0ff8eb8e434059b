// The language forms of collections and their handlers: loading and freeing
// them, commands, member values along a path, and walking the rows.

#include "script/compilation.h"

namespace Tolk {

int CCompilation::RequireVariableOf(TypeID type, ErrorCode failure) {
  const Variable* variable = TokenVariable();
  if (!variable || variable->type->GetID() != type) throw failure;
  const int offset = variable->offset;
  Next();
  return offset;
}

// "(" handler { "," String expression } ")": the texts go to the handler as the
// top slots of a frame of their own. Returns their count.
int CCompilation::CompileHandlerArguments(Opcode op) {
  Next();
  Require("(", kOpenBracketExpected);
  const int handler = RequireVariableOf(TypeID::kCollectionHandler, kHandlerValueExpected);
  Emit(kPushF);
  int count = 0;
  while (IsOperator(",")) {
    Next();
    CompileExpression(TypeID::kString);
    Emit(kPushA);
    ++count;
  }
  Require(")", kCloseBracketExpected);
  Emit(kLoadSlot, handler, kSetFrame, op, count);
  return count;
}

// Frees the argument texts, last first, and the frame of CompileHandlerArguments.
void CCompilation::ReleaseHandlerArguments(int count) {
  for (int offset = -1; offset >= -count; --offset) Emit(kLoadSlot, offset, kFreeText);
  Emit(kDrop, count, kPopF);
}

void CCompilation::CompileSendCommand() {
  ReleaseHandlerArguments(CompileHandlerArguments(kSendCommand));
  Require(";", kSemicolonExpected);
}

void CCompilation::CompileHandlerExpression() {
  if (IsWord("LoadHandler")) {
    Next();
    Require("(", kOpenBracketExpected);
    if (Kind() != kStringLiteral) throw kStringExpected;
    const std::uint32_t name = AddText(Token());
    Next();
    Require(")", kCloseBracketExpected);
    Emit(kLoadHandler, name);
    return;
  }
  const Function* function = TokenFunction();
  if (function && function->resultType == TypeID::kCollectionHandler) {
    CompileCall(*function);
    return;
  }
  Emit(kLoadSlot, RequireVariableOf(TypeID::kCollectionHandler, kHandlerValueExpected));
}

void CCompilation::CompileFreeHandler() {
  Next();
  Require("(", kOpenBracketExpected);
  const int handler = RequireVariableOf(TypeID::kCollectionHandler, kHandlerValueExpected);
  Require(")", kCloseBracketExpected);
  Emit(kLoadSlot, handler, kFreeHandler, kStoreImmediate, handler, 0);
  Require(";", kSemicolonExpected);
}

void CCompilation::CompileFreeCollection() {
  Next();
  Require("(", kOpenBracketExpected);
  const int handler = RequireVariableOf(TypeID::kCollectionHandler, kHandlerValueExpected);
  Require(",", kCommaExpected);
  const int collection = RequireVariableOf(TypeID::kCollection, kCollectionExpected);
  Require(")", kCloseBracketExpected);
  Emit(kLoadSlot, collection, kPushA, kPopB, kLoadSlot, handler, kFreeCollection,
       kStoreImmediate, collection, 0);
  Require(";", kSemicolonExpected);
}

void CCompilation::CompileCollectionExpression() {
  if (IsWord("LoadCollection")) {
    const int count = CompileHandlerArguments(kLoadCollection);
    Emit(kCopyAToB);
    ReleaseHandlerArguments(count);
    Emit(kCopyBToA);
    return;
  }
  if (Kind() != kName) throw kSyntaxError;
  if (const Function* function = TokenFunction();
      function && function->resultType == TypeID::kCollection) {
    CompileCall(*function);
    return;
  }
  Emit(kLoadSlot, RequireVariableOf(TypeID::kCollection, kCollectionExpected));
  CompileCollectionPath(PathEnd::kCollection);
}

void CCompilation::CompileMemberAccess(const Variable& collection) {
  Emit(kLoadSlot, collection.offset);
  Next();
  CompileCollectionPath(PathEnd::kMemberValue);
}

// With A the collection: runs of "." Name move down the path (53), "[" index "]"
// selects a row (59). A member access ends with the last name's value (54).
void CCompilation::CompileCollectionPath(PathEnd end) {
  std::vector<std::string> names;
  const auto moveDown = [&] {
    if (!names.empty()) Emit(kCollectionPath, AddNameList(names));
    names.clear();
  };
  for (;;) {
    if (IsOperator(".")) {
      Next();
      if (Kind() != kName) throw kCollectionPathExpected;
      names.push_back(Token());
      Next();
    } else if (IsOperator("[")) {
      moveDown();
      Emit(kPushA);
      Next();
      CompileExpression(TypeID::kInt);
      Require("]", kCloseBracketExpected);
      Emit(kPopB, kSelectRow, kCopyBToA);
    } else {
      break;
    }
  }
  if (end == PathEnd::kCollection) {
    moveDown();
    return;
  }
  if (names.empty()) throw kCollectionPathExpected;
  const std::string member = names.back();
  names.pop_back();
  moveDown();
  Emit(kMemberValue, AddText(member));
}

void CCompilation::CompileValidCollection() {
  Next();
  Require("(", kOpenBracketExpected);
  Emit(kLoadSlot, RequireVariableOf(TypeID::kCollection, kCollectionExpected));
  std::vector<std::string> names;
  while (IsOperator(".")) {
    Next();
    if (Kind() != kName) throw kCollectionPathExpected;
    names.push_back(Token());
    Next();
  }
  Require(")", kCloseBracketExpected);
  Emit(kValidPath, AddNameList(names));
}

// The collection stays pushed while the body runs, so a return inside drops it
// and a break lands on the pop at the end.
void CCompilation::CompileForCollection() {
  Next();
  Require("(", kOpenBracketExpected);
  CompileCollectionExpression();
  Require(")", kCloseBracketExpected);
  Emit(kMoveFirst);
  const std::uint32_t top = Here();
  Emit(kPushA, kAtEnd);
  const std::size_t toEnd = EmitForward(kJumpIfNotZero);
  ++current_->extraSlots;
  CompileLoopBody();
  --current_->extraSlots;
  Emit(kPopA, kMoveNext, kJump, top);
  PatchToHere(toEnd);
  PatchBreaks();
  Emit(kPopA);
}

}  // namespace Tolk
