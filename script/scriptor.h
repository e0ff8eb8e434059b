#pragma once
// CScriptor, the compiler of the script language. A host makes one, registers its
// functions, sets the include folder and compiles texts into programs that a
// CMachine runs. The text is turned into code in one sweep, without a syntax tree.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/error_code.h"
#include "script/program.h"
#include "script/symbol_table.h"
#include "script/token_kind.h"

namespace Tolk {

class CCompilation;
class CTypeABC;
enum class TypeID : std::int32_t;

class CScriptor {
 public:
  // The token that replaces a define's name.
  struct Define {
    std::string replacement;
    TokenKind kind;
  };

  // A parameter or local of the function being compiled.
  struct Variable {
    const CTypeABC* type;
    int offset;  // in the frame: parameters below 0, locals from 0 upward
    int depth;   // block depth of the declaration; parameters count as 1
  };

  // A registered function, or a function of the script being compiled.
  struct Function {
    std::vector<TypeID> arguments;
    TypeID resultType;
    bool resultFreed = false;           // the caller frees its String result
    FunctionHandler handler = nullptr;  // registered functions only
    std::uint32_t handlerNumber = 0;
    std::uint32_t entry = 0;  // script functions: the code-word index of the entry

    bool IsRegistered() const { return handler != nullptr; }
  };

  // Result and argument type codes of RegisterFunction.
  enum FunctionTypeCode : int {
    kVoidCode = 0,
    kIntCode = 1,
    kStringCode = 2,  // argument: a copy freed after the call; result: nobody frees it
    kCollectionCode = 4,
    kCollectionHandlerCode = 5,
    kFreedStringCode = 6,  // result only: a new heap text that the script frees
  };

  // With a non-zero `tokenStartMode` an error is placed at the offending token
  // itself; with 0 where its scan began, just after the token before it.
  explicit CScriptor(int tokenStartMode);
  virtual ~CScriptor();
  CScriptor(const CScriptor&) = delete;
  CScriptor& operator=(const CScriptor&) = delete;

  // Adds a function that runs `handler`; to be called before Compile. False, with
  // the error text set, when the name is taken or a type code is not accepted.
  bool RegisterFunction(const char* name, int resultType, const int* argTypes, int argCount,
                        FunctionHandler handler);

  // The program, or null after OnError with the failure readable by GetError.
  // `text` must stay alive during the call.
  std::unique_ptr<CProgram> Compile(const char* text, bool trace);

  // The message of the last failure, the offset of the offending token in the
  // text that was being scanned, and the token's length.
  const char* GetError(int* offset, int* length) const;
  ErrorCode GetErrorCode() const { return errorCode_; }

  // "name=group" for every type, keyword, define and registered function.
  void GetSymbols(std::vector<std::string>& symbols) const;

  // Relative #include and #hint names are joined to this folder.
  std::string includeFolder;

 protected:
  // Once when Compile fails, unless a derived class stopped it; the result is not used.
  virtual int OnError(const char* message, int offset, int length);
  // After every token scanned inside included text; may throw kStoppedByUser.
  virtual void OnIncludedToken();
  // The bytes of the files named by #hint in the last compile.
  std::uint64_t GetHintTotal() const { return hintTotal_; }

 private:
  friend class CCompilation;

  void SetError(ErrorCode code, std::string ownText);
  void FailCompile(const CCompilation& compilation, ErrorCode code);

  int tokenStartMode_;
  std::vector<FunctionHandler> handlers_;
  CSymbolTable<Function, 99> functions_;
  CSymbolTable<Define, 99> persistentDefines_;
  CSymbolTable<Define, 99> sourceDefines_;
  std::uint64_t hintTotal_ = 0;
  // Numbers the hidden variables of switch statements; never reset.
  unsigned long switchCounter_ = 0;

  ErrorCode errorCode_{};
  std::string errorText_;                  // a failure's own text
  const char* errorMessage_ = nullptr;     // the table text, or null for an own text
  int errorOffset_ = 0;
  int errorLength_ = 0;
};

}  // namespace Tolk
