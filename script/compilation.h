#pragma once
// CCompilation, one run of the compiler over a text: it reads tokens, replaces
// defines, follows directives and emits the code of each construct as soon as it
// is recognised. The type objects drive their own expression grammars through
// its public members.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/error_code.h"
#include "script/lexer.h"
#include "script/opcode.h"
#include "script/program.h"
#include "script/scriptor.h"
#include "script/types.h"

namespace Tolk {

class CCompilation {
 public:
  using Function = CScriptor::Function;
  using Variable = CScriptor::Variable;

  CCompilation(CScriptor& scriptor, CProgram& program, bool trace);

  // Compiles the directives and function definitions of a whole text.
  void CompileProgram(std::string_view text);
  // Where the scan stands; after a failure, at the offending token.
  const CLexer& GetLexer() const { return lexer_; }

  // The current token, and moving on with defines replaced.
  TokenKind Kind() const { return lexer_.GetKind(); }
  const std::string& Token() const { return lexer_.GetToken(); }
  void Next();
  // A Name, letter case ignored.
  bool IsWord(std::string_view word) const;
  // This and Require are inline, so that comparing with a literal of known length
  // needs no call.
  bool IsOperator(std::string_view op) const {
    return (Kind() == kOperator || Kind() == kComma) && Token() == op;
  }
  // Raises `failure` unless the current token is the operator `op`, then moves on.
  void Require(std::string_view op, ErrorCode failure) {
    if (!IsOperator(op)) throw failure;
    Next();
  }
  // kFormattedText with "Expecting <what> but received token ..." for this token.
  [[noreturn]] void ThrowExpecting(const char* what) const;

  // Guards each level of the grammar that can nest, so that deeply nested text
  // fails with kOutOfMemory instead of exhausting the stack.
  class NestingGuard {
   public:
    explicit NestingGuard(CCompilation& compilation);
    ~NestingGuard() { --compilation_.nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    CCompilation& compilation_;
  };

  // Code.
  template <typename... Words>
  void Emit(Words... words) {
    (program_.code.push_back(static_cast<std::uint32_t>(words)), ...);
  }
  std::uint32_t Here() const { return static_cast<std::uint32_t>(program_.code.size()); }
  // Emits `op` with an operand to be patched later; returns where the operand is.
  std::size_t EmitForward(Opcode op);
  void PatchToHere(std::size_t operand) { program_.code[operand] = Here(); }
  void PatchToHere(const std::vector<std::size_t>& operands);
  // Data-segment offset of a new NUL-terminated text, and of a list of names
  // ended by an empty one.
  std::uint32_t AddText(std::string_view text);
  std::uint32_t AddNameList(const std::vector<std::string>& names);

  // The trace annotation of a literal (opcode 48); nothing when not tracing.
  void AnnotateLiteral(const std::string& text);

  // Symbols. Variables are those of the function being compiled.
  const Variable* FindVariable(std::string_view name) const;
  const Function* FindFunction(std::string_view name) const;
  // The same for the name the current token holds; null for any other token.
  const Variable* TokenVariable() const;
  const Function* TokenFunction() const;

  // Shared grammar.
  void CompileExpression(TypeID type);
  // A call; the current token is the function's name.
  void CompileCall(const Function& function);
  // A member value of a collection variable; the current token is its name.
  void CompileMemberAccess(const Variable& collection);
  // "ValidCollection" ( c { . Name } ); the current token is the word.
  void CompileValidCollection();
  void CompileCollectionExpression();
  void CompileHandlerExpression();

 private:
  // kFormattedText with a text of its own.
  [[noreturn]] void ThrowText(std::string text) const;
  // Counts `bytes` that an include or a define's replacement brings into the
  // compile; past the bound, fails with `refusal` followed by `name` and the reason.
  void BringIn(std::size_t bytes, const char* refusal, const std::string& name);
  void NextUnreplaced();
  void ScanToken(bool replaceDefines);
  // The kind of the token after the current one, defines replaced.
  TokenKind PeekNextKind();

  // Directives (directives.cpp, defines.cpp).
  bool CompileDirective();
  void CompileInclude();
  // An included file as read: its canonical path, for the cycle check, and its text.
  struct IncludedFile {
    std::string canonicalPath;
    std::string text;
  };
  const IncludedFile& ReadIncludedFile(const std::string& path);
  void CompileIncludedText(const std::string& path, const IncludedFile& file);
  void CompileHint();
  std::string JoinIncludeFolder(const std::string& name) const;
  void CompileDefine();
  void CompileUndefine();
  const CScriptor::Define* FindDefine(std::string_view name) const;
  const CScriptor::Define* FindDefine(std::string_view name, std::uint32_t hash) const;
  // The define at the end of the chain that starts at `name`, whose hash is `hash`.
  const CScriptor::Define* ResolveDefine(std::string_view name, std::uint32_t hash) const;
  bool LeadsBackTo(const CScriptor::Define& define, std::string_view name) const;

  // Trace output: the source line at the start of each statement (opcode 47),
  // and annotations (opcode 48). Nothing when not tracing.
  void TraceStatement();
  void AnnotateStore(const std::string& name, int offset);
  void AnnotateCall(const std::string& name, const Function& function);
  // 44 o, the annotation and 26 for each String variable `pick` selects.
  template <typename Pick>
  void ReleaseStrings(Pick pick);

  // Functions and blocks (functions.cpp).
  bool CompileTopLevelItem();
  void CompileFunctionDefinition(const CTypeABC& resultType, const std::string& name);
  void CompileParameters(Function& function);
  void CompileBlock();
  // A block, or a single statement standing as a block of its own.
  void CompileBody();
  void CloseBlock();
  // The frame offset of a new local of `type`.
  int AllocateSlots(const CTypeABC& type);
  void AddVariable(const std::string& name, Variable variable);
  void CheckVariableName(const std::string& name) const;

  // Statements (statements.cpp, switch_statement.cpp).
  bool CompileStatement();
  void CompileDeclaration();
  void CompileAssignment(const Variable& variable);
  void CompileCallStatement(const Function& function);
  void CompileCondition();
  void CompileIf();
  void CompileWhile();
  void CompileLoopBody();
  void PatchBreaks();
  void CompileBreak();
  void CompileReturn();
  void CompileSwitch();
  TypeID SwitchType();

  // Collection statements and paths (collection_forms.cpp).
  void CompileFreeHandler();
  void CompileFreeCollection();
  void CompileSendCommand();
  void CompileForCollection();
  // The offset of the variable named by the current token; `failure` unless it
  // is one of `type`.
  int RequireVariableOf(TypeID type, ErrorCode failure);
  int CompileHandlerArguments(Opcode op);
  void ReleaseHandlerArguments(int count);
  enum class PathEnd { kCollection, kMemberValue };
  void CompileCollectionPath(PathEnd end);

  // A loop being compiled: its block depth and its jumps to be sent to its end.
  struct Loop {
    int depth;
    std::vector<std::size_t> breaks;
  };

  // The state of a script function while its body is compiled. Kept apart from
  // the function's record, so that the records the compiler searches by name
  // stay small.
  struct FunctionState {
    TypeID resultType;
    CSymbolTable<Variable, 99> variables;
    int depth = 0;
    // No live variable is declared deeper, so closing a deeper block has none
    // to forget.
    int deepestVariable = 0;
    int localCount = 0;
    int extraSlots = 0;  // slots that enclosing ForCollection loops keep pushed
    std::vector<Loop> loops;
    std::vector<std::size_t> returns;  // operands to be filled with the local count
  };

  CScriptor& scriptor_;
  CProgram& program_;
  bool trace_;
  CLexer lexer_;
  int includeDepth_ = 0;
  // The files read so far, by path as joined; never moved, since the scan and the
  // include stack point into them.
  std::unordered_map<std::string, IncludedFile> includedFiles_;
  // The canonical paths of the files being included, outermost first.
  std::vector<const std::string*> includeStack_;
  bool reportedInclude_ = false;  // the failure is already an included file's report
  std::size_t broughtInBytes_ = 0;  // by includes and define replacements (BringIn)
  int nesting_ = 0;
  FunctionState* current_ = nullptr;
};

template <typename Pick>
void CCompilation::ReleaseStrings(Pick pick) {
  current_->variables.ForEach([&](const std::string& name, const Variable& variable) {
    if (!variable.type->OwnsHeap() || !pick(variable)) return;
    Emit(kLoadSlot, variable.offset);
    AnnotateStore(name, variable.offset);
    Emit(kFreeText);
  });
}

}  // namespace Tolk
