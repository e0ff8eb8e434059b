#pragma once
// The form the run loop works on, made from a checked program at the start of
// every run: one step per code word. The step of a word that starts an instruction
// holds the routine that runs it and its first operand decoded (a text as its
// address); the step of an operand word holds that operand decoded. A common run
// of instructions gets a fused routine in its first step, with what it needs
// besides in the extras of that step and of the next; the steps after it stay as
// they were, so a jump into the run still finds plain instructions, and the step
// itself can go back to running its own instruction alone.

#include <cstdint>
#include <vector>

#include "script/opcode.h"

namespace Tolk {

class CProgram;

// The fused routines, grouped in families whose members follow the order of the
// opcodes they stand for.
#define TOLK_COMPARE_FAMILY(X, family) \
  X(family##Equal) X(family##NotEqual) X(family##Less) X(family##Greater) \
  X(family##GreaterOrEqual) X(family##LessOrEqual)
#define TOLK_BINARY_FAMILY(X, family) \
  X(family##Add) X(family##Subtract) X(family##Divide) X(family##Remainder) X(family##Multiply)
#define TOLK_IMMEDIATE_FAMILY(X, family) \
  X(family##Add) X(family##Subtract) X(family##Divide) X(family##Multiply)
#define TOLK_FUSED_ROUTINES(X)                 \
  TOLK_COMPARE_FAMILY(X, SlotConstantBranch)   \
  TOLK_COMPARE_FAMILY(X, ConstantBranch)       \
  TOLK_COMPARE_FAMILY(X, CompareBranch)        \
  TOLK_BINARY_FAMILY(X, SlotConstant)          \
  TOLK_BINARY_FAMILY(X, SlotConstantStore)     \
  TOLK_BINARY_FAMILY(X, ConstantPop)           \
  TOLK_BINARY_FAMILY(X, Pop)                   \
  TOLK_BINARY_FAMILY(X, SlotStore)             \
  TOLK_BINARY_FAMILY(X, ConstantSlotStore)     \
  TOLK_IMMEDIATE_FAMILY(X, SlotImmediateStore) \
  TOLK_IMMEDIATE_FAMILY(X, SlotImmediateStoreJump) \
  X(DropReturn) X(PushCall) X(SetFrameCall) X(SetFrameCallHandler) X(Enter) X(AfterCall) \
  X(PushBF) X(SlotPush) X(ConstantPush) X(SlotToB)

// Routine numbers: 0 to kOpcodeCount - 1 run the opcode of that number.
enum Routine : std::uint32_t {
  kLastOpcodeRoutine = kOpcodeCount - 1,
#define TOLK_ROUTINE_NUMBER(name) kRoutine##name,
  TOLK_FUSED_ROUTINES(TOLK_ROUTINE_NUMBER)
#undef TOLK_ROUTINE_NUMBER
  kRoutineCount
};

struct RunStep {
  const void* routine;
  std::int64_t operand;
  std::int64_t extra[2];
};

// Fills `steps` for `program`, which has passed CheckCode with `instructionStarts`;
// `routines` maps every routine number to what the run loop dispatches on.
void MakeRunSteps(const CProgram& program, const std::vector<std::uint8_t>& instructionStarts,
                  const void* const* routines, std::vector<RunStep>& steps);

}  // namespace Tolk
