#include "script/machine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "script/code_check.h"
#include "script/handler_binding.h"
#include "script/opcode.h"
#include "script/program.h"
#include "script/run_steps.h"
#include "script/text_to_int.h"
#include "script/value_slot.h"
#include "script/wrapping_arithmetic.h"

namespace Tolk {
namespace {

// A script that recurses without end stops here with kOutOfMemory before it takes
// the host's memory: 16 Mi slots, 128 MiB.
constexpr std::size_t kMaxStackSlots = std::size_t{1} << 24;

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

// The index of slot F+i; kInternalFailure outside the stack.
std::size_t CheckedSlot(std::uint32_t frame, std::int64_t offset, std::size_t size) {
  const auto index = static_cast<std::uint64_t>(std::int64_t{frame} + offset);
  if (index >= size) throw kInternalFailure;
  return index;
}

// The plain routines, in opcode order.
#define TOLK_OPCODE_ROUTINES(X)                                                            \
  X(Stop) X(AddImmediate) X(SubtractImmediate) X(DivideImmediate) X(MultiplyImmediate)   \
  X(Negate) X(Add) X(Subtract) X(Divide) X(Remainder) X(Multiply) X(PushZeros) X(Drop)    \
  X(PushA) X(PopF) X(PushF) X(PopA) X(PushB) X(PopB) X(CopyAToB) X(CopyBToA) X(LoadText) \
  X(SendCommand) X(CallHandler) X(Call) X(Return) X(FreeText) X(CopyText) X(Or) X(And)   \
  X(Equal) X(NotEqual) X(Less) X(Greater) X(GreaterOrEqual) X(LessOrEqual) X(JumpIfZero) \
  X(JumpIfNotZero) X(Jump) X(LoadImmediate) X(LoadConstant) X(StoreImmediate)            \
  X(StoreConstant) X(SetFrame) X(LoadSlot) X(StoreSlot) X(StoreSlotAlias) X(Output)      \
  X(Annotation) X(LoadHandler) X(FreeHandler) X(LoadCollection) X(FreeCollection)        \
  X(CollectionPath) X(MemberValue) X(ValidPath) X(MoveFirst) X(MoveNext) X(AtEnd)        \
  X(SelectRow) X(TextToInt) X(JoinText)

#define TOLK_OPCODE_OF(name) k##name,
constexpr Opcode kRoutineOpcodes[] = {TOLK_OPCODE_ROUTINES(TOLK_OPCODE_OF)};
#undef TOLK_OPCODE_OF
static_assert(std::size(kRoutineOpcodes) == kOpcodeCount);
static_assert([] {
  for (std::uint32_t op = 0; op < kOpcodeCount; ++op) {
    if (kRoutineOpcodes[op] != op) return false;
  }
  return true;
}());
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
    dataBase_ = program.data.data();
    const std::size_t start = ReturnPoint(*entry);
    for (std::int64_t value : program.initialValues) Push(value);
    registers_.f = static_cast<std::uint32_t>(stackSize_);
    // The entry function returns to the final stop.
    Push(static_cast<std::int64_t>(program.code.size() - 1));
    OnStart();
    Execute(program, start);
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
  if (index >= stackSize_) throw kInternalFailure;
  return stackSlots_[index];
}

void CMachine::Push(std::int64_t value) {
  ReserveSlots(1);
  stackSlots_[stackSize_++] = value;
}

void CMachine::ReserveSlots(std::size_t count) {
  if (count > kMaxStackSlots - stackSize_) throw kOutOfMemory;
  const std::size_t needed = stackSize_ + count;
  if (needed <= stackCapacity_) return;
  const std::size_t capacity =
      std::min(std::max({needed, 2 * stackCapacity_, std::size_t{256}}), kMaxStackSlots);
  auto slots = std::make_unique_for_overwrite<std::int64_t[]>(capacity);
  std::copy_n(stackSlots_.get(), stackSize_, slots.get());
  stackSlots_ = std::move(slots);
  stackCapacity_ = capacity;
}

std::size_t CMachine::ReturnPoint(std::int64_t codeIndex) const {
  if (codeIndex < 0 || static_cast<std::uint64_t>(codeIndex) >= instructionStarts_.size() ||
      !instructionStarts_[static_cast<std::size_t>(codeIndex)]) {
    throw kInternalFailure;
  }
  return static_cast<std::size_t>(codeIndex);
}

void CMachine::Output(const char* text) {
  std::string line = text;
  line += '\n';
  OnOutput(line.c_str());
}

// The loop keeps the registers and the stack's size in locals; they go back to the
// members around every call out of the loop and when it ends, whichever way. Each
// routine ends by dispatching on the step it leaves pc at. A fused routine checks
// first whatever could make one of its instructions fail; when something could,
// its step goes back to running its own instruction alone, which then fails or
// not as it always has.
void CMachine::Execute(const CProgram& program, std::size_t start) {
#if defined(__GNUC__)
#define TOLK_ROUTINE_ADDRESS(name) &&L_##name,
  static const void* const kRoutines[kRoutineCount] = {
      TOLK_OPCODE_ROUTINES(TOLK_ROUTINE_ADDRESS) TOLK_FUSED_ROUTINES(TOLK_ROUTINE_ADDRESS)};
#undef TOLK_ROUTINE_ADDRESS
#define DISPATCH() goto* pc->routine
#else
  static const void* const* kRoutines = [] {
    static const void* numbers[kRoutineCount];
    for (std::uintptr_t n = 0; n < kRoutineCount; ++n) numbers[n] = reinterpret_cast<const void*>(n);
    return numbers;
  }();
#define DISPATCH() goto dispatch
#endif
  MakeRunSteps(program, instructionStarts_, kRoutines, steps_);
  RunStep* const steps = steps_.data();
  const std::uint32_t* const code = program.code.data();
  const FunctionHandler* const handlers = program.handlers.data();
  RunStep* pc = steps + start;
  std::int64_t a = registers_.a;
  std::int64_t b = registers_.b;
  std::uint32_t f = registers_.f;
  std::int64_t* s = stackSlots_.get();
  std::size_t n = stackSize_;
  std::size_t capacity = stackCapacity_;
  std::size_t room = 0;  // what a fused routine waits for in GrowAndRetry

#define SAVE()                \
  do {                        \
    registers_ = {a, b, f};   \
    stackSize_ = n;           \
  } while (0)
#define LOAD()                    \
  do {                            \
    a = registers_.a;             \
    b = registers_.b;             \
    f = registers_.f;             \
    s = stackSlots_.get();        \
    n = stackSize_;               \
    capacity = stackCapacity_;    \
  } while (0)
#define NEXT(words) \
  do {              \
    pc += (words);  \
    DISPATCH();     \
  } while (0)
// Each way dispatches on its own: a conditional jump that the processor predicts,
// rather than a selected pc that the next step's loads must wait for.
#define BRANCH(condition, ifTrue, ifFalse) \
  do {                                     \
    if (condition) {                       \
      pc = (ifTrue);                       \
      DISPATCH();                          \
    }                                      \
    pc = (ifFalse);                        \
    DISPATCH();                            \
  } while (0)
#define PUSH(value)                         \
  do {                                      \
    const std::int64_t pushed = (value);    \
    if (n == capacity) {                    \
      SAVE();                               \
      ReserveSlots(1);                      \
      LOAD();                               \
    }                                       \
    s[n++] = pushed;                        \
  } while (0)
#define POP(into)                           \
  do {                                      \
    if (n == 0) throw kInternalFailure;     \
    (into) = s[--n];                        \
  } while (0)
// Slot F+i, for a plain routine.
#define SLOT(offset) s[CheckedSlot(f, (offset), n)]
// Index of slot F+i into `index`, for a fused routine; it goes alone otherwise.
#define FUSED_SLOT(index, offset)                                                   \
  const std::uint64_t index = static_cast<std::uint64_t>(std::int64_t{f} + (offset)); \
  if (index >= n) goto Deoptimize
#define FUSED_ROOM(count)          \
  if (n + (count) > capacity) {    \
    room = (count);                \
    goto GrowAndRetry;             \
  }

  try {
    DISPATCH();
#if !defined(__GNUC__)
  dispatch:
    switch (reinterpret_cast<std::uintptr_t>(pc->routine)) {
#define TOLK_OPCODE_CASE(name) \
  case k##name:                \
    goto L_##name;
#define TOLK_FUSED_CASE(name) \
  case kRoutine##name:        \
    goto L_##name;
      TOLK_OPCODE_ROUTINES(TOLK_OPCODE_CASE) TOLK_FUSED_ROUTINES(TOLK_FUSED_CASE)
#undef TOLK_OPCODE_CASE
#undef TOLK_FUSED_CASE
    }
#endif

  L_Stop:
    SAVE();
    OnEnd();
    return;
  L_AddImmediate:
    a = WrappingAdd(a, pc->operand);
    NEXT(2);
  L_SubtractImmediate:
    a = WrappingSubtract(a, pc->operand);
    NEXT(2);
  L_DivideImmediate:
    a = WrappingDivide(a, pc->operand);
    NEXT(2);
  L_MultiplyImmediate:
    a = WrappingMultiply(a, pc->operand);
    NEXT(2);
  L_Negate:
    a = WrappingNegate(a);
    NEXT(1);
  L_Add:
    a = WrappingAdd(a, b);
    NEXT(1);
  L_Subtract:
    a = WrappingSubtract(a, b);
    NEXT(1);
  L_Divide:
    a = WrappingDivide(a, b);
    NEXT(1);
  L_Remainder:
    a = WrappingRemainder(a, b);
    NEXT(1);
  L_Multiply:
    a = WrappingMultiply(a, b);
    NEXT(1);
  L_PushZeros: {
    const auto count = static_cast<std::size_t>(pc->operand);
    SAVE();
    ReserveSlots(count);
    LOAD();
    std::fill_n(s + n, count, 0);
    n += count;
    NEXT(2);
  }
  L_Drop:
    if (static_cast<std::size_t>(pc->operand) <= n) n -= static_cast<std::size_t>(pc->operand);
    NEXT(2);
  L_PushA:
    PUSH(a);
    NEXT(1);
  L_PopF: {
    std::int64_t value;
    POP(value);
    f = static_cast<std::uint32_t>(value);
    NEXT(1);
  }
  L_PushF:
    PUSH(f);
    NEXT(1);
  L_PopA:
    POP(a);
    NEXT(1);
  L_PushB:
    PUSH(b);
    NEXT(1);
  L_PopB:
    POP(b);
    NEXT(1);
  L_CopyAToB:
    b = a;
    NEXT(1);
  L_CopyBToA:
    a = b;
    NEXT(1);
  L_LoadText:
    a = pc->operand;
    NEXT(2);
  L_SendCommand:
    SAVE();
    SendCommand(a, static_cast<std::uint32_t>(pc->operand));
    LOAD();
    NEXT(2);
  L_CallHandler:
    SAVE();
    handlers[pc->operand](*this);
    LOAD();
    NEXT(2);
  L_Call:
    PUSH(pc + 2 - steps);
    pc = steps + pc->operand;
    DISPATCH();
  L_Return: {
    std::int64_t point;
    POP(point);
    pc = steps + ReturnPoint(point);
    DISPATCH();
  }
  L_FreeText:
    unfreedTexts_.erase(PointerFromSlot<const char>(a));
    std::free(PointerFromSlot<char>(a));
    a = 0;
    NEXT(1);
  L_CopyText:
    a = HeapText(TextOf(a), "");
    OwnHeapText(PointerFromSlot<const char>(a));
    NEXT(1);
  L_Or:
    a = a != 0 || b != 0;
    NEXT(1);
  L_And:
    a = a != 0 && b != 0;
    NEXT(1);
  L_Equal:
    a = a == b;
    NEXT(1);
  L_NotEqual:
    a = a != b;
    NEXT(1);
  L_Less:
    a = a < b;
    NEXT(1);
  L_Greater:
    a = a > b;
    NEXT(1);
  L_GreaterOrEqual:
    a = a >= b;
    NEXT(1);
  L_LessOrEqual:
    a = a <= b;
    NEXT(1);
  L_JumpIfZero:
    BRANCH(a == 0, steps + pc->operand, pc + 2);
  L_JumpIfNotZero:
    BRANCH(a != 0, steps + pc->operand, pc + 2);
  L_Jump:
    pc = steps + pc->operand;
    DISPATCH();
  L_LoadImmediate:
    a = pc->operand;
    NEXT(2);
  L_LoadConstant:
    a = pc->operand;
    NEXT(3);
  L_StoreImmediate:
    SLOT(pc->operand) = pc[1].operand;
    NEXT(3);
  L_StoreConstant:
    SLOT(pc->operand) = pc[1].operand;
    NEXT(4);
  L_SetFrame:
    f = static_cast<std::uint32_t>(n);
    NEXT(1);
  L_LoadSlot:
    a = SLOT(pc->operand);
    NEXT(2);
  L_StoreSlot:
  L_StoreSlotAlias:
    SLOT(pc->operand) = a;
    NEXT(2);
  L_Output:
    SAVE();
    Output(Text(static_cast<std::uint32_t>(pc->operand)));
    LOAD();
    NEXT(2);
  L_Annotation:
    NEXT(2);
  L_LoadHandler:
    SAVE();
    a = LoadHandler(static_cast<std::uint32_t>(pc->operand));
    NEXT(2);
  L_FreeHandler:
    SAVE();
    FreeHandler(a);
    a = 0;
    NEXT(1);
  L_LoadCollection:
    SAVE();
    a = LoadCollection(a, static_cast<std::uint32_t>(pc->operand));
    NEXT(2);
  L_FreeCollection:
    SAVE();
    FreeCollection(a, b);
    NEXT(1);
  L_CollectionPath:
    a = CollectionPath(a, static_cast<std::uint32_t>(pc->operand));
    NEXT(2);
  L_MemberValue:
    a = MemberValue(a, static_cast<std::uint32_t>(pc->operand));
    NEXT(2);
  L_ValidPath:
    a = ValidPath(a, static_cast<std::uint32_t>(pc->operand));
    NEXT(2);
  L_MoveFirst: {
    AbsObject& collection = collections_.Object(a);
    collection.operations->MoveFirst(&collection);
    NEXT(1);
  }
  L_MoveNext: {
    AbsObject& collection = collections_.Object(a);
    collection.operations->MoveNext(&collection);
    NEXT(1);
  }
  L_AtEnd: {
    AbsObject& collection = collections_.Object(a);
    a = collection.operations->AtEnd(&collection) != 0;
    NEXT(1);
  }
  L_SelectRow: {
    AbsObject& collection = collections_.Object(b);
    collection.operations->SelectRow(&collection, a);
    NEXT(1);
  }
  L_TextToInt:
    a = TextToInt64(PointerFromSlot<const char>(a));
    NEXT(1);
  L_JoinText:
    a = HeapText(TextOf(b), TextOf(a));
    OwnHeapText(PointerFromSlot<const char>(a));
    NEXT(1);

    // Slot i compared with constant k, then a branch: A = k op slot, B = the slot.
    // The form that goes through the stack needs room for one more slot.
#define SLOT_CONSTANT_BRANCH(name, op)                 \
  L_SlotConstantBranch##name: {                        \
    FUSED_SLOT(slot, pc->operand);                     \
    FUSED_ROOM(static_cast<std::size_t>(pc[1].extra[1])); \
    b = s[slot];                                       \
    a = pc[1].extra[0] op b;                           \
    BRANCH(a != 0, steps + pc->extra[0], steps + pc->extra[1]); \
    DISPATCH();                                        \
  }
    // Constant k compared with B, then a branch.
#define CONSTANT_BRANCH(name, op)                      \
  L_ConstantBranch##name:                              \
    a = pc->operand op b;                              \
    BRANCH(a != 0, steps + pc->extra[0], steps + pc->extra[1]); \
    DISPATCH();
#define COMPARE_BRANCH(name, op)                       \
  L_CompareBranch##name:                               \
    a = a op b;                                        \
    BRANCH(a != 0, steps + pc->extra[0], steps + pc->extra[1]); \
    DISPATCH();
#define COMPARES(X) \
  X(Equal, ==) X(NotEqual, !=) X(Less, <) X(Greater, >) X(GreaterOrEqual, >=) X(LessOrEqual, <=)
    COMPARES(SLOT_CONSTANT_BRANCH)
    COMPARES(CONSTANT_BRANCH)
    COMPARES(COMPARE_BRANCH)

    // A = slot i op constant k, B = k, through one slot of the stack.
#define SLOT_CONSTANT(name, function, divides) \
  L_SlotConstant##name: {                      \
    FUSED_SLOT(slot, pc->operand);             \
    FUSED_ROOM(1);                             \
    b = pc->extra[0];                          \
    a = function(s[slot], b);                  \
    pc = steps + pc->extra[1];                 \
    DISPATCH();                                \
  }
    // The same, then slot j = A.
#define SLOT_CONSTANT_STORE(name, function, divides) \
  L_SlotConstantStore##name: {                       \
    FUSED_SLOT(slot, pc->operand);                   \
    FUSED_SLOT(to, pc[1].extra[0]);                  \
    FUSED_ROOM(1);                                   \
    b = pc->extra[0];                                \
    a = function(s[slot], b);                        \
    s[to] = a;                                       \
    pc = steps + pc->extra[1];                       \
    DISPATCH();                                      \
  }
    // A = the popped slot op constant k, B = k.
#define CONSTANT_POP(name, function, divides) \
  L_ConstantPop##name:                        \
    if (n == 0) goto Deoptimize;              \
    b = pc->operand;                          \
    a = function(s[--n], b);                  \
    pc = steps + pc->extra[0];                \
    DISPATCH();
    // B = A, A = the popped slot op B.
#define POP_BINARY(name, function, divides)             \
  L_Pop##name:                                          \
    if (n == 0 || (divides && a == 0)) goto Deoptimize; \
    b = a;                                              \
    a = function(s[--n], b);                            \
    NEXT(3);
    // B = constant k, then slot j = A = slot i op B.
#define CONSTANT_SLOT_STORE(name, function, divides) \
  L_ConstantSlotStore##name: {                       \
    FUSED_SLOT(from, pc->extra[0]);                  \
    FUSED_SLOT(to, pc->extra[1]);                    \
    b = pc->operand;                                 \
    a = function(s[from], b);                        \
    s[to] = a;                                       \
    pc = steps + pc[1].extra[0];                     \
    DISPATCH();                                      \
  }
    // Slot j = A = slot i op B.
#define SLOT_STORE(name, function, divides)          \
  L_SlotStore##name: {                               \
    FUSED_SLOT(from, pc->operand);                   \
    FUSED_SLOT(to, pc->extra[0]);                    \
    if (divides && b == 0) goto Deoptimize;          \
    a = function(s[from], b);                        \
    s[to] = a;                                       \
    NEXT(5);                                         \
  }
#define BINARIES(X)                                                                  \
  X(Add, WrappingAdd, false) X(Subtract, WrappingSubtract, false)                    \
  X(Divide, WrappingDivide, true) X(Remainder, WrappingRemainder, true)              \
  X(Multiply, WrappingMultiply, false)
    BINARIES(SLOT_CONSTANT)
    BINARIES(SLOT_CONSTANT_STORE)
    BINARIES(CONSTANT_POP)
    BINARIES(POP_BINARY)
    BINARIES(SLOT_STORE)
    BINARIES(CONSTANT_SLOT_STORE)

    // Slot j = A = slot i op immediate k; k is never 0 for a division.
#define SLOT_IMMEDIATE_STORE(name, function) \
  L_SlotImmediateStore##name: {              \
    FUSED_SLOT(from, pc->operand);           \
    FUSED_SLOT(to, pc->extra[1]);            \
    a = function(s[from], pc->extra[0]);     \
    s[to] = a;                               \
    NEXT(6);                                 \
  }
    // The same, then a jump.
#define SLOT_IMMEDIATE_STORE_JUMP(name, function) \
  L_SlotImmediateStoreJump##name: {               \
    FUSED_SLOT(from, pc->operand);                \
    FUSED_SLOT(to, pc->extra[1]);                 \
    a = function(s[from], pc->extra[0]);          \
    s[to] = a;                                    \
    pc = steps + pc[1].extra[0];                  \
    DISPATCH();                                   \
  }
#define IMMEDIATES(X) \
  X(Add, WrappingAdd) X(Subtract, WrappingSubtract) X(Divide, WrappingDivide) \
  X(Multiply, WrappingMultiply)
    IMMEDIATES(SLOT_IMMEDIATE_STORE)
    IMMEDIATES(SLOT_IMMEDIATE_STORE_JUMP)

    // Drop n, then return; the form that pushes and pops A first needs room for it.
  L_DropReturn: {
    FUSED_ROOM(static_cast<std::size_t>(pc->extra[1]));
    if (static_cast<std::size_t>(pc->extra[0]) <= n) n -= static_cast<std::size_t>(pc->extra[0]);
    std::int64_t point;
    POP(point);
    pc = steps + ReturnPoint(point);
    DISPATCH();
  }
    // Push A, F = stack size, call.
  L_PushCall:
    FUSED_ROOM(2);
    s[n++] = a;
    f = static_cast<std::uint32_t>(n);
    s[n++] = pc + 4 - steps;
    pc = steps + pc->extra[0];
    DISPATCH();
  L_SetFrameCall:
    FUSED_ROOM(1);
    f = static_cast<std::uint32_t>(n);
    s[n++] = pc + 3 - steps;
    pc = steps + pc->extra[0];
    DISPATCH();
  L_SetFrameCallHandler:
    f = static_cast<std::uint32_t>(n);
    SAVE();
    handlers[pc->extra[0]](*this);
    LOAD();
    NEXT(3);
    // A function's start: F = stack size, then its zeroed locals.
  L_Enter: {
    const auto count = static_cast<std::size_t>(pc->extra[0]);
    FUSED_ROOM(count);
    f = static_cast<std::uint32_t>(n);
    std::fill_n(s + n, count, 0);
    n += count;
    NEXT(3);
  }
    // After a call: drop its n arguments, then pop F and B.
  L_AfterCall: {
    const auto count = static_cast<std::size_t>(pc->operand);
    const std::size_t left = count <= n ? n - count : n;
    if (left < 2) goto Deoptimize;
    n = left - 2;
    f = static_cast<std::uint32_t>(s[n + 1]);
    b = s[n];
    NEXT(4);
  }
  L_PushBF:
    FUSED_ROOM(2);
    s[n++] = b;
    s[n++] = f;
    NEXT(2);
  L_SlotPush: {
    FUSED_SLOT(slot, pc->operand);
    FUSED_ROOM(1);
    a = s[slot];
    s[n++] = a;
    NEXT(3);
  }
  L_ConstantPush:
    FUSED_ROOM(1);
    a = pc->operand;
    s[n++] = a;
    pc = steps + pc->extra[0];
    DISPATCH();
  L_SlotToB: {
    FUSED_SLOT(slot, pc->operand);
    a = s[slot];
    b = a;
    NEXT(3);
  }

    // The stack grows as the plain instructions would have grown it, and the fused
    // routine runs again; at the stack's limit its instructions run alone.
  GrowAndRetry:
    if (room > kMaxStackSlots - n) goto Deoptimize;
    SAVE();
    ReserveSlots(room);
    LOAD();
    DISPATCH();
  Deoptimize:
    pc->routine = kRoutines[code[pc - steps]];
    DISPATCH();
  } catch (...) {
    SAVE();
    throw;
  }
#undef DISPATCH
#undef SAVE
#undef LOAD
#undef NEXT
#undef BRANCH
#undef PUSH
#undef POP
#undef SLOT
#undef FUSED_SLOT
#undef FUSED_ROOM
}

}  // namespace Tolk
