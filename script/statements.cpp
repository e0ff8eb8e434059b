// The statements of a function body: declarations, assignments, calls, if,
// while, break and return. Switch and the collection statements have files of
// their own.

#include "script/compilation.h"

namespace Tolk {
namespace {

bool IsAssignmentOperator(const std::string& token) {
  for (const char* op : {"=", "+=", "-=", "/=", "%=", "*="}) {
    if (token == op) return true;
  }
  return false;
}

}  // namespace

bool CCompilation::CompileStatement() {
  NestingGuard guard(*this);
  using Compiler = void (CCompilation::*)();
  struct Statement {
    std::string_view word;
    Compiler compile;
  };
  static constexpr Statement kStatements[] = {
      {"While", &CCompilation::CompileWhile},
      {"IF", &CCompilation::CompileIf},
      {"ForCollection", &CCompilation::CompileForCollection},
      {"Switch", &CCompilation::CompileSwitch},
      {"RETURN", &CCompilation::CompileReturn},
      {"SendCommand", &CCompilation::CompileSendCommand},
      {"FreeHandler", &CCompilation::CompileFreeHandler},
      {"FreeCollection", &CCompilation::CompileFreeCollection},
      {"break", &CCompilation::CompileBreak},
  };

  if (IsOperator("#")) {
    TraceStatement();
    return CompileDirective();
  }
  if (Kind() != kName) return false;
  if (IsWord("ValidCollection")) {
    TraceStatement();
    CompileValidCollection();
    Require(";", kSemicolonExpected);
  } else if (FindType(Token())) {
    TraceStatement();
    CompileDeclaration();
  } else if (const Variable* variable = TokenVariable()) {
    TraceStatement();
    CompileAssignment(*variable);
  } else if (const Function* function = TokenFunction()) {
    TraceStatement();
    CompileCallStatement(*function);
  } else {
    const Statement* statement = nullptr;
    for (const Statement& candidate : kStatements) {
      if (IsWord(candidate.word)) statement = &candidate;
    }
    if (!statement) return false;
    TraceStatement();
    (this->*statement->compile)();
  }
  return true;
}

// A variable's name is entered once its initialiser is compiled, so that the
// initialiser cannot read the slot it is about to fill.
void CCompilation::CompileDeclaration() {
  const CTypeABC& type = *FindType(Token());
  Next();
  if (Kind() != kName) throw kSyntaxError;
  const std::string name = Token();
  Next();
  if (IsOperator("(")) {
    CompileFunctionDefinition(type, name);
    return;
  }
  CheckVariableName(name);
  if (type.GetID() == TypeID::kVoid && !IsOperator("=")) throw kVoidVariable;
  const int offset = AllocateSlots(type);
  if (IsOperator("=")) {
    Next();
    type.CompileExpression(*this);
    type.CompileStore(*this, offset, "", true);
  } else if (type.GetID() == TypeID::kInt) {
    Emit(kStoreConstant, offset, 0, 0);
  } else if (type.GetID() == TypeID::kString) {
    Emit(kLoadText, 0, kCopyText, kStoreSlot, offset);
  } else {
    Emit(kStoreImmediate, offset, 0);
  }
  AddVariable(name, Variable{&type, offset, current_->depth});
  AnnotateStore(name, offset);
  Require(";", kSemicolonExpected);
}

void CCompilation::CompileAssignment(const Variable& variable) {
  const Variable target = variable;
  const std::string name = Token();
  Next();
  if (IsOperator("++") || IsOperator("--")) {
    // A type without an increment would otherwise compile the statement to nothing.
    if (!target.type->CompileIncrement(*this, target.offset, Token())) {
      throw kIncrementUnsupported;
    }
    Next();
  } else if (Kind() == kOperator && IsAssignmentOperator(Token())) {
    const std::string compoundOperator = Token() == "=" ? "" : Token();
    Next();
    target.type->CompileExpression(*this);
    target.type->CompileStore(*this, target.offset, compoundOperator, false);
  } else {
    ThrowExpecting("Assignment");
  }
  AnnotateStore(name, target.offset);
  Require(";", kSemicolonExpected);
}

void CCompilation::CompileCallStatement(const Function& function) {
  CompileCall(function);
  if (function.resultType == TypeID::kString && function.resultFreed) {
    throw kStringResultUnused;
  }
  Require(";", kSemicolonExpected);
}

void CCompilation::CompileCondition() {
  Next();
  Require("(", kOpenBracketExpected);
  CompileExpression(TypeID::kInt);
  Require(")", kCloseBracketExpected);
}

void CCompilation::CompileIf() {
  CompileCondition();
  const std::size_t toElse = EmitForward(kJumpIfZero);
  CompileBody();
  if (!IsWord("ELSE")) {
    PatchToHere(toElse);
    return;
  }
  Next();
  const std::size_t toEnd = EmitForward(kJump);
  PatchToHere(toElse);
  CompileBody();
  PatchToHere(toEnd);
}

void CCompilation::CompileWhile() {
  const std::uint32_t top = Here();
  CompileCondition();
  const std::size_t toEnd = EmitForward(kJumpIfZero);
  CompileLoopBody();
  Emit(kJump, top);
  PatchToHere(toEnd);
  PatchBreaks();
}

// The body of a While or ForCollection; PatchBreaks then sends its breaks to
// where the code stands.
void CCompilation::CompileLoopBody() {
  current_->loops.push_back(Loop{current_->depth, {}});
  CompileBody();
}

void CCompilation::PatchBreaks() {
  PatchToHere(current_->loops.back().breaks);
  current_->loops.pop_back();
}

void CCompilation::CompileBreak() {
  if (current_->loops.empty()) throw kBreakOutsideLoop;
  const int loopDepth = current_->loops.back().depth;
  ReleaseStrings([loopDepth](const Variable& variable) { return variable.depth > loopDepth; });
  current_->loops.back().breaks.push_back(EmitForward(kJump));
  Next();
  Require(";", kSemicolonExpected);
}

// The texts of every live variable and parameter are freed with the result kept
// on the stack; the frame's size is known only at the function's end.
void CCompilation::CompileReturn() {
  Next();
  CompileExpression(current_->resultType);
  Emit(kPushA);
  ReleaseStrings([](const Variable&) { return true; });
  Emit(kPopA);
  if (current_->extraSlots > 0) Emit(kDrop, current_->extraSlots);
  current_->returns.push_back(EmitForward(kDrop));
  Emit(kReturn);
  Require(";", kSemicolonExpected);
}

}  // namespace Tolk
