#include "script/machine.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "script/code_check.h"
#include "script/handler_binding.h"
#include "script/opcode.h"
#include "script/program.h"
#include "script/text_to_int.h"
#include "script/value_slot.h"
#include "script/wrapping_arithmetic.h"

namespace Tolk {
namespace {

// A script that recurses without end stops here with kOutOfMemory before it takes
// the host's memory: 16 Mi slots, 128 MiB.
constexpr std::size_t kMaxStackSlots = std::size_t{1} << 24;

std::int64_t Immediate(std::uint32_t word) { return static_cast<std::int32_t>(word); }

std::int64_t Constant(std::uint32_t low, std::uint32_t high) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

const char* TextOf(std::int64_t value) {
  const char* text = PointerFromSlot<const char>(value);
  return text ? text : "";
}

// A new heap text (freed by kFreeText) holding `first` followed by `second`.
std::int64_t HeapText(const char* first, const char* second) {
  const std::size_t firstLength = std::strlen(first);
  const std::size_t secondLength = std::strlen(second);
  auto* text = static_cast<char*>(std::malloc(firstLength + secondLength + 1));
  if (!text) throw kOutOfMemory;
  std::memcpy(text, first, firstLength);
  std::memcpy(text + firstLength, second, secondLength + 1);
  return SlotFromPointer(text);
}

}  // namespace

CMachine::CMachine() = default;

CMachine::~CMachine() = default;

void CMachine::OnOutput(const char*) {}
void CMachine::OnStart() {}
void CMachine::OnEnd() {}

bool CMachine::Run(const CProgram& program, const char* functionName) {
  // A function handler that ran another program on this machine would pull the
  // code and the instruction map from under the run that called it.
  if (running_) {
    errorCode_ = kInternalFailure;
    errorText_ = GetErrorMessage(kInternalFailure);
    return false;
  }
  running_ = true;
  struct ClearOnExit {
    bool& running;
    ~ClearOnExit() { running = false; }
  } clearOnExit{running_};
  const bool reachedStop = RunProgram(program, functionName);
  // A failed run never reaches the frees its code holds for these texts.
  if (!reachedStop) {
    for (const char* text : unfreedTexts_) std::free(const_cast<char*>(text));
  }
  unfreedTexts_.clear();
  return reachedStop;
}

void CMachine::OwnHeapText(const char* text) {
  if (text) unfreedTexts_.insert(text);
}

bool CMachine::RunProgram(const CProgram& program, const char* functionName) {
  try {
    errorText_ = "";
    const std::uint32_t* entry = program.functions.Find(functionName ? functionName : "");
    if (!entry) throw kFunctionNotFound;
    CheckCode(program, instructionStarts_);
    program_ = &program;
    codeBase_ = program.code.data();
    dataBase_ = program.data.data();
    const std::uint32_t* start = ReturnPoint(*entry);
    for (std::int64_t value : program.initialValues) Push(value);
    registers_.f = static_cast<std::uint32_t>(stack_.size());
    // The entry function returns to the final stop.
    Push(static_cast<std::int64_t>(program.code.size() - 1));
    OnStart();
    Execute(start);
    return true;
  } catch (ErrorCode code) {
    errorCode_ = code;
    if (code != kStoredText && code != kFormattedText) errorText_ = GetErrorMessage(code);
  } catch (const std::bad_alloc&) {
    errorCode_ = kOutOfMemory;
    errorText_ = GetErrorMessage(kOutOfMemory);
  }
  return false;
}

std::int64_t CMachine::GetSlot(std::size_t index) const {
  if (index >= stack_.size()) throw kInternalFailure;
  return stack_[index];
}

void CMachine::Push(std::int64_t value) {
  if (stack_.size() >= kMaxStackSlots) throw kOutOfMemory;
  stack_.push_back(value);
}

void CMachine::PushZeros(std::uint32_t count) {
  if (count > kMaxStackSlots - stack_.size()) throw kOutOfMemory;
  stack_.resize(stack_.size() + count);
}

std::int64_t CMachine::Pop() {
  if (stack_.empty()) throw kInternalFailure;
  const std::int64_t value = stack_.back();
  stack_.pop_back();
  return value;
}

std::int64_t& CMachine::FrameSlot(std::uint32_t frame, std::uint32_t offsetWord) {
  const std::int64_t index = std::int64_t{frame} + static_cast<std::int32_t>(offsetWord);
  if (index < 0 || static_cast<std::uint64_t>(index) >= stack_.size()) throw kInternalFailure;
  return stack_[static_cast<std::size_t>(index)];
}

// A return point comes off the stack, where a script may have written anything.
const std::uint32_t* CMachine::ReturnPoint(std::int64_t codeIndex) const {
  if (codeIndex < 0 || static_cast<std::uint64_t>(codeIndex) >= instructionStarts_.size() ||
      !instructionStarts_[static_cast<std::size_t>(codeIndex)]) {
    throw kInternalFailure;
  }
  return codeBase_ + codeIndex;
}

void CMachine::Output(std::uint32_t dataOffset) {
  std::string line = Text(dataOffset);
  line += '\n';
  OnOutput(line.c_str());
}

// The registers live in locals while the loop runs; they go back to the members
// around every call out of the loop and when the loop ends, whichever way.
void CMachine::Execute(const std::uint32_t* pc) {
  Registers r = registers_;
  try {
    for (;;) {
      switch (pc[0]) {
        case kStop:
          registers_ = r;
          OnEnd();
          return;
        case kAddImmediate:
          r.a = WrappingAdd(r.a, Immediate(pc[1]));
          pc += 2;
          break;
        case kSubtractImmediate:
          r.a = WrappingSubtract(r.a, Immediate(pc[1]));
          pc += 2;
          break;
        case kDivideImmediate:
          r.a = WrappingDivide(r.a, Immediate(pc[1]));
          pc += 2;
          break;
        case kMultiplyImmediate:
          r.a = WrappingMultiply(r.a, Immediate(pc[1]));
          pc += 2;
          break;
        case kNegate:
          r.a = WrappingNegate(r.a);
          pc += 1;
          break;
        case kAdd:
          r.a = WrappingAdd(r.a, r.b);
          pc += 1;
          break;
        case kSubtract:
          r.a = WrappingSubtract(r.a, r.b);
          pc += 1;
          break;
        case kDivide:
          r.a = WrappingDivide(r.a, r.b);
          pc += 1;
          break;
        case kRemainder:
          r.a = WrappingRemainder(r.a, r.b);
          pc += 1;
          break;
        case kMultiply:
          r.a = WrappingMultiply(r.a, r.b);
          pc += 1;
          break;
        case kPushZeros:
          PushZeros(pc[1]);
          pc += 2;
          break;
        case kDrop:
          if (pc[1] <= stack_.size()) stack_.resize(stack_.size() - pc[1]);
          pc += 2;
          break;
        case kPushA:
          Push(r.a);
          pc += 1;
          break;
        case kPopF:
          r.f = static_cast<std::uint32_t>(Pop());
          pc += 1;
          break;
        case kPushF:
          Push(r.f);
          pc += 1;
          break;
        case kPopA:
          r.a = Pop();
          pc += 1;
          break;
        case kPushB:
          Push(r.b);
          pc += 1;
          break;
        case kPopB:
          r.b = Pop();
          pc += 1;
          break;
        case kCopyAToB:
          r.b = r.a;
          pc += 1;
          break;
        case kCopyBToA:
          r.a = r.b;
          pc += 1;
          break;
        case kLoadText:
          r.a = SlotFromPointer(Text(pc[1]));
          pc += 2;
          break;
        case kSendCommand:
          SendCommand(r.a, pc[1]);
          pc += 2;
          break;
        case kCallHandler:
          registers_ = r;
          program_->handlers[pc[1]](*this);
          r = registers_;
          pc += 2;
          break;
        case kCall:
          Push(pc + 2 - codeBase_);
          pc = codeBase_ + pc[1];
          break;
        case kReturn:
          pc = ReturnPoint(Pop());
          break;
        case kFreeText:
          unfreedTexts_.erase(PointerFromSlot<const char>(r.a));
          std::free(PointerFromSlot<char>(r.a));
          r.a = 0;
          pc += 1;
          break;
        case kCopyText:
          r.a = HeapText(TextOf(r.a), "");
          OwnHeapText(PointerFromSlot<const char>(r.a));
          pc += 1;
          break;
        case kOr:
          r.a = r.a != 0 || r.b != 0;
          pc += 1;
          break;
        case kAnd:
          r.a = r.a != 0 && r.b != 0;
          pc += 1;
          break;
        case kEqual:
          r.a = r.a == r.b;
          pc += 1;
          break;
        case kNotEqual:
          r.a = r.a != r.b;
          pc += 1;
          break;
        case kLess:
          r.a = r.a < r.b;
          pc += 1;
          break;
        case kGreater:
          r.a = r.a > r.b;
          pc += 1;
          break;
        case kGreaterOrEqual:
          r.a = r.a >= r.b;
          pc += 1;
          break;
        case kLessOrEqual:
          r.a = r.a <= r.b;
          pc += 1;
          break;
        case kJumpIfZero:
          pc = r.a == 0 ? codeBase_ + pc[1] : pc + 2;
          break;
        case kJumpIfNotZero:
          pc = r.a != 0 ? codeBase_ + pc[1] : pc + 2;
          break;
        case kJump:
          pc = codeBase_ + pc[1];
          break;
        case kLoadImmediate:
          r.a = Immediate(pc[1]);
          pc += 2;
          break;
        case kLoadConstant:
          r.a = Constant(pc[1], pc[2]);
          pc += 3;
          break;
        case kStoreImmediate:
          FrameSlot(r.f, pc[1]) = Immediate(pc[2]);
          pc += 3;
          break;
        case kStoreConstant:
          FrameSlot(r.f, pc[1]) = Constant(pc[2], pc[3]);
          pc += 4;
          break;
        case kSetFrame:
          r.f = static_cast<std::uint32_t>(stack_.size());
          pc += 1;
          break;
        case kLoadSlot:
          r.a = FrameSlot(r.f, pc[1]);
          pc += 2;
          break;
        case kStoreSlot:
        case kStoreSlotAlias:
          FrameSlot(r.f, pc[1]) = r.a;
          pc += 2;
          break;
        case kOutput:
          registers_ = r;
          Output(pc[1]);
          r = registers_;
          pc += 2;
          break;
        case kAnnotation:
          pc += 2;
          break;
        case kLoadHandler:
          r.a = LoadHandler(pc[1]);
          pc += 2;
          break;
        case kFreeHandler:
          FreeHandler(r.a);
          r.a = 0;
          pc += 1;
          break;
        case kLoadCollection:
          r.a = LoadCollection(r.a, pc[1]);
          pc += 2;
          break;
        case kFreeCollection:
          FreeCollection(r.a, r.b);
          pc += 1;
          break;
        case kCollectionPath:
          r.a = CollectionPath(r.a, pc[1]);
          pc += 2;
          break;
        case kMemberValue:
          r.a = MemberValue(r.a, pc[1]);
          pc += 2;
          break;
        case kValidPath:
          r.a = ValidPath(r.a, pc[1]);
          pc += 2;
          break;
        case kMoveFirst: {
          AbsObject& collection = Collection(r.a);
          collection.operations->MoveFirst(&collection);
          pc += 1;
          break;
        }
        case kMoveNext: {
          AbsObject& collection = Collection(r.a);
          collection.operations->MoveNext(&collection);
          pc += 1;
          break;
        }
        case kAtEnd: {
          AbsObject& collection = Collection(r.a);
          r.a = collection.operations->AtEnd(&collection) != 0;
          pc += 1;
          break;
        }
        case kSelectRow: {
          AbsObject& collection = Collection(r.b);
          collection.operations->SelectRow(&collection, r.a);
          pc += 1;
          break;
        }
        case kTextToInt:
          r.a = TextToInt64(PointerFromSlot<const char>(r.a));
          pc += 1;
          break;
        case kJoinText:
          r.a = HeapText(TextOf(r.b), TextOf(r.a));
          OwnHeapText(PointerFromSlot<const char>(r.a));
          pc += 1;
          break;
        default:
          throw kInternalFailure;
      }
    }
  } catch (...) {
    registers_ = r;
    throw;
  }
}

}  // namespace Tolk
