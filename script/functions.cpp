// Function definitions, their parameters, and blocks with their variables.

#include <algorithm>
#include <memory>

#include "script/compilation.h"

namespace Tolk {
namespace {

constexpr std::size_t kMaxParameters = 19;

}  // namespace

bool CCompilation::CompileTopLevelItem() {
  const CTypeABC* resultType = Kind() == kName ? FindType(Token()) : nullptr;
  if (!resultType) return false;
  Next();
  if (Kind() != kName) throw kFunctionNameExpected;
  const std::string name = Token();
  Next();
  if (!IsOperator("(")) throw kOpenBracketExpected;
  CompileFunctionDefinition(*resultType, name);
  return true;
}

// The current token is the "(" after the name. A function defined inside another
// is jumped over by the code around it and sees none of its variables.
void CCompilation::CompileFunctionDefinition(const CTypeABC& resultType,
                                             const std::string& name) {
  NestingGuard guard(*this);
  const bool nested = current_ != nullptr;
  const std::size_t overNested = nested ? EmitForward(kJump) : 0;
  if (FindFunction(name)) ThrowText("Function '" + name + "' already defined");
  Function record;
  record.resultType = resultType.GetID();
  record.resultFreed = resultType.OwnsHeap();
  record.entry = Here();
  Function& function = scriptor_.functions_.Add(name, std::move(record));
  program_.functions.Add(name, function.entry);
  FunctionState* const enclosing = current_;
  const auto state = std::make_unique<FunctionState>();
  state->resultType = function.resultType;
  current_ = state.get();

  Emit(kSetFrame);
  const std::size_t localCount = EmitForward(kPushZeros);
  Next();
  CompileParameters(function);
  Require(")", kCloseBracketExpected);
  if (!IsOperator("{") && !IsOperator("[")) throw kFunctionBodyExpected;
  CompileBlock();

  // A function that ends without a return leaves A as it stands; a caller would
  // take a leftover number for a text or collection and free or follow it.
  if (resultType.OwnsHeap()) {
    Emit(kLoadText, 0, kCopyText);
  } else if (resultType.GetID() != TypeID::kVoid && resultType.GetID() != TypeID::kInt) {
    Emit(kLoadImmediate, 0);
  }
  program_.code[localCount] = state->localCount;
  if (state->localCount > 0) Emit(kDrop, state->localCount);
  for (std::size_t operand : state->returns) program_.code[operand] = state->localCount;
  Emit(kReturn);

  current_ = enclosing;
  if (nested) PatchToHere(overNested);
}

// "type name" pairs, each optionally followed by a comma. Parameter i of n sits at
// -(n - i) - 1, under the return point.
void CCompilation::CompileParameters(Function& function) {
  std::vector<std::string> names;
  while (const CTypeABC* type = Kind() == kName ? FindType(Token()) : nullptr) {
    if (names.size() == kMaxParameters) throw kTooManyArguments;
    Next();
    if (Kind() != kName) throw kSyntaxError;
    CheckVariableName(Token());
    AddVariable(Token(), Variable{type, 0, 1});
    function.arguments.push_back(type->GetID());
    names.push_back(Token());
    Next();
    if (IsOperator(",")) Next();
  }
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) current_->variables.Find(names[i])->offset = -(count - i) - 1;
}

void CCompilation::CheckVariableName(const std::string& name) const {
  if (FindFunction(name)) throw kSymbolIsFunctionName;
  if (FindVariable(name)) throw kVariableAlreadyDefined;
}

// "{" or "[" opens, "}" or "]" closes, either closer fitting either opener.
void CCompilation::CompileBlock() {
  NestingGuard guard(*this);
  Next();
  ++current_->depth;
  while (CompileStatement()) {
  }
  if (Kind() == kNoToken) throw kMissingEndBrace;
  if (!IsOperator("}") && !IsOperator("]")) throw kSyntaxError;
  CloseBlock();
  Next();
}

void CCompilation::CompileBody() {
  if (IsOperator("{") || IsOperator("[")) {
    CompileBlock();
    return;
  }
  ++current_->depth;
  if (!CompileStatement()) throw kCompoundStatementExpected;
  CloseBlock();
}

// Frees the block's texts and forgets its names, which may then be declared
// again; their slots are not reused.
void CCompilation::CloseBlock() {
  const int depth = current_->depth--;
  if (current_->deepestVariable < depth) return;
  ReleaseStrings([depth](const Variable& variable) { return variable.depth == depth; });
  current_->variables.RemoveIf([depth](const Variable& variable) { return variable.depth == depth; });
  current_->deepestVariable = depth - 1;
}

void CCompilation::AddVariable(const std::string& name, Variable variable) {
  current_->deepestVariable = std::max(current_->deepestVariable, variable.depth);
  current_->variables.Add(name, variable);
}

int CCompilation::AllocateSlots(const CTypeABC& type) {
  const int offset = current_->localCount;
  current_->localCount += type.GetSlotCount();
  return offset;
}

}  // namespace Tolk
