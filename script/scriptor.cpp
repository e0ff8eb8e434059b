/*
 * Sets up the compiler's tables and runs a compile from text to finished program. The constructor
 * registers the built-ins through the same RegisterFunction that a host uses, which fills
 * functions_ and handlers_ together. Compile clears what the last compile left, hands the text to
 * a CCompilation that writes into the new program, and adds the final kStop and the handler table.
 * Errors arrive there as thrown codes; FailCompile records them with their place for GetError and
 * tells OnError.
 */
#include "script/scriptor.h"

#include <cstring>
#include <new>

#include "script/builtin_table.h"
#include "script/compilation.h"
#include "script/reserved_words.h"
#include "script/types.h"

namespace Tolk {
namespace {

struct PersistentDefine {
  const char* name;
  const char* replacement;
  TokenKind kind;
};

// Known to every script; kept across compiles.
constexpr PersistentDefine kPersistentDefines[] = {
    {"BOOL", "int", kName},
    {"TRUE", "1", kIntegerLiteral},
    {"FALSE", "0", kIntegerLiteral},
    {"bInDebug", "0", kIntegerLiteral},
    {"CRLF", "\r\n", kStringLiteral},
};

// Void and the freed text are left out, being valid for results only.
bool IsArgumentCode(int code) {
  return code == CScriptor::kIntCode || code == CScriptor::kStringCode ||
         code == CScriptor::kCollectionCode || code == CScriptor::kCollectionHandlerCode;
}

bool IsResultCode(int code) {
  return code == CScriptor::kVoidCode || code == CScriptor::kFreedStringCode ||
         IsArgumentCode(code);
}

}  // namespace

// Handler numbers follow the order of registration, so the built-ins get the lowest ones, and a
// host cannot take their names afterwards.
CScriptor::CScriptor(int tokenStartMode) : tokenStartMode_(tokenStartMode) {
  for (const BuiltinFunction& builtin : GetBuiltinFunctions()) {
    RegisterFunction(builtin.name, builtin.resultType, builtin.argTypes.data(), builtin.argCount,
                     builtin.handler);
  }
  for (const PersistentDefine& define : kPersistentDefines) {
    persistentDefines_.Add(define.name, Define{define.replacement, define.kind});
  }
}

CScriptor::~CScriptor() = default;

int CScriptor::OnError(const char*, int, int) { return 0; }

void CScriptor::OnIncludedToken() {}

void CScriptor::SetError(ErrorCode code, std::string ownText) {
  errorCode_ = code;
  errorText_ = std::move(ownText);
  errorMessage_ = code == kFormattedText ? nullptr : GetErrorMessage(code);
}

bool CScriptor::RegisterFunction(const char* name, int resultType, const int* argTypes,
                                 int argCount, FunctionHandler handler) {
  bool accepted = name && handler && IsResultCode(resultType) && argCount >= 0 &&
                  (argCount == 0 || argTypes);
  for (int i = 0; accepted && i < argCount; ++i) accepted = IsArgumentCode(argTypes[i]);
  if (!accepted) {
    SetError(kInternalFailure, "");
    return false;
  }
  if (functions_.Find(name)) {
    SetError(kFormattedText, std::string("Function '") + name + "' already defined");
    return false;
  }
  Function function;
  for (int i = 0; i < argCount; ++i) function.arguments.push_back(static_cast<TypeID>(argTypes[i]));
  function.resultFreed = resultType == kFreedStringCode;
  // The other codes are cast as they are and so have to equal the TypeID values; only code 6 is
  // translated, to kString with resultFreed set.
  function.resultType = function.resultFreed ? TypeID::kString : static_cast<TypeID>(resultType);
  function.handler = handler;
  // Taken before the push, so it is the handler's own index: the first function gets 0.
  function.handlerNumber = static_cast<std::uint32_t>(handlers_.size());
  handlers_.push_back(handler);
  functions_.Add(name, std::move(function));
  return true;
}

std::unique_ptr<CProgram> CScriptor::Compile(const char* text, bool trace) {
  auto program = std::make_unique<CProgram>();
  // Room for the code of a typical text, which takes about 0.6 words a byte, so
  // that it seldom moves while it grows.
  program->code.reserve((text ? std::strlen(text) : 0) * 3 / 4);
  // Offset 0 is the empty text that CompileDeclaration loads into a String without an initialiser.
  program->data.push_back('\0');
  sourceDefines_ = {};
  // Functions of the last script go, or this one would still find them by name; registered ones
  // stay.
  functions_.RemoveIf([](const Function& function) { return !function.IsRegistered(); });
  hintTotal_ = 0;
  errorCode_ = ErrorCode{};
  errorText_.clear();
  errorMessage_ = nullptr;
  errorOffset_ = errorLength_ = 0;

  // Declared outside the try, so that the handlers can still ask its lexer where the failure was.
  CCompilation compilation(*this, *program, trace);
  try {
    compilation.CompileProgram(text ? text : "");
  } catch (ErrorCode code) {
    FailCompile(compilation, code);
    return nullptr;
  } catch (const std::bad_alloc&) {
    FailCompile(compilation, kOutOfMemory);
    return nullptr;
  } catch (...) {
    // Whatever else a compile meets is a failure of the compile, never the caller's.
    FailCompile(compilation, kInternalFailure);
    return nullptr;
  }
  program->code.push_back(kStop);
  // A copy: functions registered later do not reach this program.
  program->handlers = handlers_;
  return program;
}

void CScriptor::FailCompile(const CCompilation& compilation, ErrorCode code) {
  // A failure with a text of its own has put it in errorText_ already.
  errorCode_ = code;
  errorMessage_ = code == kFormattedText ? nullptr : GetErrorMessage(code);
  errorOffset_ = static_cast<int>(compilation.GetLexer().GetTokenOffset());
  errorLength_ = static_cast<int>(compilation.GetLexer().GetTokenLength());
  // A stop by the derived class is recorded for GetError but not reported.
  if (code != kStoppedByUser) OnError(GetError(nullptr, nullptr), errorOffset_, errorLength_);
}

const char* CScriptor::GetError(int* offset, int* length) const {
  if (offset) *offset = errorOffset_;
  if (length) *length = errorLength_;
  // An own text is returned as a pointer into errorText_, which holds only until that text
  // changes.
  return errorMessage_ ? errorMessage_ : errorText_.c_str();
}

void CScriptor::GetSymbols(std::vector<std::string>& symbols) const {
  symbols.clear();
  for (const CTypeABC* type : GetTypes()) symbols.push_back(std::string(type->GetName()) + "=Type");
  for (const char* keyword : GetKeywords()) symbols.push_back(std::string(keyword) + "=Keyword");
  const auto addDefine = [&](const std::string& name, const Define&) {
    symbols.push_back(name + "=Define");
  };
  persistentDefines_.ForEach(addDefine);
  sourceDefines_.ForEach(addDefine);
  functions_.ForEach([&](const std::string& name, const Function& function) {
    // The table also keeps the functions of the last script, which are not listed.
    if (function.IsRegistered()) symbols.push_back(name + "=Builtin");
  });
}

}  // namespace Tolk
