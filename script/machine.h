#pragma once
// CMachine, the stack machine that runs a compiled script. Hosts derive from it to
// hear its output and its start and end.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/abs_layer.h"
#include "script/collection_table.h"
#include "script/error_code.h"
#include "script/run_steps.h"
#include "util/str.h"

namespace Tolk {

class CHandlerBinding;
class CProgram;

class CMachine {
 public:
  CMachine();
  virtual ~CMachine();
  CMachine(const CMachine&) = delete;
  CMachine& operator=(const CMachine&) = delete;

  // Runs the function `functionName` (letter case ignored) of `program`, which must
  // outlive the call, without arguments. True when the script reached its stop;
  // false with the error code and text set. The stack is kept as the run left it.
  bool Run(const CProgram& program, const char* functionName);

  ErrorCode GetErrorCode() const { return errorCode_; }
  const char* GetErrorText() const { return errorText_; }
  // A function handler that fails with a text of its own stores it here and then
  // throws kStoredText or kFormattedText.
  void SetErrorText(const char* text) { errorText_ = text; }

  // What a function handler works on. When it runs, F is the stack size and its n
  // arguments are slots F - n to F - 1; its result goes to A. It neither pushes nor
  // pops. A Collection argument reaches its object through GetCollections().
  std::int64_t GetA() const { return registers_.a; }
  void SetA(std::int64_t value) { registers_.a = value; }
  std::int64_t GetB() const { return registers_.b; }
  std::uint32_t GetFrame() const { return registers_.f; }
  std::size_t GetStackSize() const { return stackSize_; }
  const CCollectionTable& GetCollections() const { return collections_; }
  // Slot `index` from the bottom of the stack; kInternalFailure outside it.
  std::int64_t GetSlot(std::size_t index) const;

  // A heap text, made for the running script, that the script's code frees; the
  // machine frees it instead when the run fails before that.
  void OwnHeapText(const char* text);

  // Named texts that scripts keep from one run to the next; names match with
  // letter case.
  std::unordered_map<std::string, std::string>& GetGlobalVariables() { return globalVariables_; }

 protected:
  // A source line of a traced script, followed by "\n".
  virtual void OnOutput(const char* text);
  // Before the first instruction of every run.
  virtual void OnStart();
  // When a run reaches its stop, before Run returns true.
  virtual void OnEnd();

 private:
  struct Registers {
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::uint32_t f = 0;
  };

  bool RunProgram(const CProgram& program, const char* functionName);
  // Runs `program` from code word `start`.
  void Execute(const CProgram& program, std::size_t start);
  void Push(std::int64_t value);
  // Room for `count` more slots; kOutOfMemory past the stack's limit.
  void ReserveSlots(std::size_t count);
  // The code word a return point on the stack names, checked: a script may have
  // written anything there.
  std::size_t ReturnPoint(std::int64_t codeIndex) const;
  void Output(const char* text);
  const char* Text(std::uint32_t dataOffset) const { return dataBase_ + dataOffset; }

  // The handler and collection instructions (machine_collections.cpp).
  std::int64_t LoadHandler(std::uint32_t nameOffset);
  void FreeHandler(std::int64_t handler);
  CHandlerBinding& LoadedHandler(std::int64_t handler) const;
  std::vector<AbsArgument> TopArguments(std::uint32_t count) const;
  void SendCommand(std::int64_t handler, std::uint32_t count) const;
  std::int64_t LoadCollection(std::int64_t handler, std::uint32_t count);
  void FreeCollection(std::int64_t handler, std::int64_t collection);
  std::int64_t CollectionPath(std::int64_t collection, std::uint32_t namesOffset);
  std::int64_t MemberValue(std::int64_t collection, std::uint32_t nameOffset);
  std::int64_t ValidPath(std::int64_t collection, std::uint32_t namesOffset) const;

  // The value stack: stackSize_ slots in use out of stackCapacity_.
  std::unique_ptr<std::int64_t[]> stackSlots_;
  std::size_t stackSize_ = 0;
  std::size_t stackCapacity_ = 0;
  Registers registers_;
  std::unordered_map<std::string, std::string> globalVariables_;
  std::unordered_set<const char*> unfreedTexts_;
  const CProgram* program_ = nullptr;
  Gantry::CStr errorText_;
  ErrorCode errorCode_ = kInternalFailure;
  const char* dataBase_ = nullptr;
  std::vector<std::unique_ptr<CHandlerBinding>> loadedHandlers_;
  CCollectionTable collections_;
  // 1 at each code word of the running program that starts an instruction.
  std::vector<std::uint8_t> instructionStarts_;
  // The running program in the form the loop works on (run_steps.h).
  std::vector<RunStep> steps_;
  bool running_ = false;
};

}  // namespace Tolk
