#include "script/compilation.h"

#include "script/script_file_limit.h"

namespace Tolk {
namespace {

// Levels of nesting (blocks, statements in bodies, brackets, calls, includes) a
// text may use: far more than scripts need, and within a 1 MiB stack even in a
// sanitized debug build.
constexpr int kMaxNesting = 500;

// The text that includes and define replacements may bring into one compile, in
// all: as much as one script file may hold. Every file may be small and no include
// a cycle, yet files that each include the next several times multiply past any
// time or memory, and so does a long define used over and over.
constexpr std::size_t kMaxBroughtInBytes = kMaxScriptFileBytes;

}  // namespace

CCompilation::CCompilation(CScriptor& scriptor, CProgram& program, bool trace)
    : scriptor_(scriptor),
      program_(program),
      trace_(trace),
      lexer_(scriptor.tokenStartMode_ ? CLexer::TokenStart::kAtToken
                                      : CLexer::TokenStart::kAfterPreviousToken) {}

CCompilation::NestingGuard::NestingGuard(CCompilation& compilation) : compilation_(compilation) {
  if (compilation_.nesting_ == kMaxNesting) throw kOutOfMemory;
  ++compilation_.nesting_;
}

void CCompilation::CompileProgram(std::string_view text) {
  lexer_.SetText(text);
  Next();
  while (Kind() != kNoToken && (CompileDirective() || CompileTopLevelItem())) {
  }
  if (Kind() != kNoToken) throw kSyntaxError;
}

void CCompilation::Next() { ScanToken(true); }

// Directives read their names and replacements as written.
void CCompilation::NextUnreplaced() { ScanToken(false); }

void CCompilation::ScanToken(bool replaceDefines) {
  lexer_.Scan();
  if (replaceDefines && Kind() == kName) {
    if (const CScriptor::Define* define = ResolveDefine(Token(), lexer_.GetNameHash())) {
      BringIn(define->replacement.size(), "Cannot replace define ", Token());
      lexer_.ReplaceToken(define->kind, define->replacement);
    }
  }
  if (includeDepth_ > 0) scriptor_.OnIncludedToken();
}

TokenKind CCompilation::PeekNextKind() {
  CLexer::State here = lexer_.Save();
  Next();
  const TokenKind next = Kind();
  lexer_.Restore(std::move(here));
  return next;
}

bool CCompilation::IsWord(std::string_view word) const {
  return Kind() == kName && SymbolNamesMatch(Token(), word);
}

void CCompilation::ThrowExpecting(const char* what) const {
  ThrowText(std::string("Expecting ") + what + " but received token '" + Token() +
            "' of type " + GetTokenKindName(Kind()));
}

void CCompilation::ThrowText(std::string text) const {
  scriptor_.errorText_ = std::move(text);
  throw kFormattedText;
}

void CCompilation::BringIn(std::size_t bytes, const char* refusal, const std::string& name) {
  if (bytes > kMaxBroughtInBytes - broughtInBytes_) {
    ThrowText(refusal + name + ": includes and defines bring in more than " +
              std::to_string(kMaxBroughtInBytes >> 20) + " MiB");
  }
  broughtInBytes_ += bytes;
}

std::size_t CCompilation::EmitForward(Opcode op) {
  Emit(op, 0);
  return program_.code.size() - 1;
}

void CCompilation::PatchToHere(const std::vector<std::size_t>& operands) {
  for (std::size_t operand : operands) PatchToHere(operand);
}

std::uint32_t CCompilation::AddText(std::string_view text) {
  const auto offset = static_cast<std::uint32_t>(program_.data.size());
  program_.data.insert(program_.data.end(), text.begin(), text.end());
  program_.data.push_back('\0');
  return offset;
}

std::uint32_t CCompilation::AddNameList(const std::vector<std::string>& names) {
  const auto offset = static_cast<std::uint32_t>(program_.data.size());
  for (const std::string& name : names) AddText(name);
  program_.data.push_back('\0');
  return offset;
}

void CCompilation::TraceStatement() {
  if (trace_) Emit(kOutput, AddText(lexer_.GetTokenLine()));
}

void CCompilation::AnnotateStore(const std::string& name, int offset) {
  if (!trace_) return;
  Emit(kAnnotation,
       AddText(std::string("( ") + (offset < 0 ? "Parameter" : "Variable") + " '" + name + "' )"));
}

void CCompilation::AnnotateCall(const std::string& name, const Function& function) {
  if (!trace_) return;
  Emit(kAnnotation, AddText(std::string("( ") + (function.IsRegistered() ? "BuiltIn" : "Source") +
                            " function '" + name + "')"));
}

void CCompilation::AnnotateLiteral(const std::string& text) {
  if (trace_) Emit(kAnnotation, AddText("( '" + text + "' )"));
}

const CCompilation::Variable* CCompilation::FindVariable(std::string_view name) const {
  return current_ ? current_->variables.Find(name) : nullptr;
}

const CCompilation::Function* CCompilation::FindFunction(std::string_view name) const {
  return scriptor_.functions_.Find(name);
}

const CCompilation::Variable* CCompilation::TokenVariable() const {
  return current_ && Kind() == kName ? current_->variables.Find(Token(), lexer_.GetNameHash())
                                     : nullptr;
}

const CCompilation::Function* CCompilation::TokenFunction() const {
  return Kind() == kName ? scriptor_.functions_.Find(Token(), lexer_.GetNameHash()) : nullptr;
}

void CCompilation::CompileExpression(TypeID type) { GetType(type).CompileExpression(*this); }

// Arguments are pushed in order; the String copies made for a registered function
// are freed once it has returned, keeping its result in A meanwhile.
void CCompilation::CompileCall(const Function& function) {
  NestingGuard guard(*this);
  const std::string name = Token();
  Next();
  Require("(", kOpenBracketExpected);
  Emit(kPushB, kPushF);
  const int count = static_cast<int>(function.arguments.size());
  std::vector<int> heapArguments;
  for (int i = 0; i < count; ++i) {
    if (i > 0) Require(",", kCommaExpected);
    CompileExpression(function.arguments[i]);
    Emit(kPushA);
    if (function.IsRegistered() && function.arguments[i] == TypeID::kString) {
      heapArguments.push_back(i - count);
    }
  }
  Require(")", kCloseBracketExpected);
  Emit(kSetFrame);
  if (function.IsRegistered()) {
    Emit(kCallHandler, function.handlerNumber);
  } else {
    Emit(kCall, function.entry);
  }
  AnnotateCall(name, function);
  if (!heapArguments.empty()) {
    const bool keepResult = function.resultType != TypeID::kVoid;
    if (keepResult) Emit(kPushA);
    for (int offset : heapArguments) Emit(kLoadSlot, offset, kFreeText);
    if (keepResult) Emit(kPopA);
  }
  if (count > 0) Emit(kDrop, count);
  Emit(kPopF, kPopB);
}

}  // namespace Tolk
