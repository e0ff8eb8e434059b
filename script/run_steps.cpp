/*
 * Turns a checked program into one RunStep per code word, then puts fused routines over common
 * runs of instructions. MakeRunSteps first gives each instruction its own routine and decoded
 * operand; StepMaker then looks at up to seven instructions from each start and may replace the
 * routine there. The second pass reads its operands from the steps of the first, so the first must
 * be complete. It changes routines and extras only, which leaves the operands intact for runs that
 * overlap.
 */
#include "script/run_steps.h"

#include <array>

#include "script/program.h"
#include "script/value_slot.h"

namespace Tolk {
namespace {

// Sign-extends by way of int32: the word 0xFFFFFFFF gives -1, not 4294967295. Frame offsets need
// this, as those of parameters lie below 0.
std::int64_t Immediate(std::uint32_t word) { return static_cast<std::int32_t>(word); }

// The low word stays unsigned, or its top bit would spill into the high half. Low 5 and high 1
// give 4294967301.
std::int64_t Constant(std::uint32_t low, std::uint32_t high) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

// The first operand of the instruction at `at`, decoded for its routine.
std::int64_t FirstOperand(const CProgram& program, std::size_t at) {
  const std::uint32_t* word = &program.code[at];
  switch (word[0]) {
    case kLoadConstant:
      return Constant(word[1], word[2]);
    case kLoadText:
      return SlotFromPointer(program.data.data() + word[1]);
    case kAddImmediate:
    case kSubtractImmediate:
    case kDivideImmediate:
    case kMultiplyImmediate:
    case kLoadImmediate:
    case kStoreImmediate:
    case kStoreConstant:
    case kLoadSlot:
    case kStoreSlot:
    case kStoreSlotAlias:
      return Immediate(word[1]);
    default:
      // Jump targets and the like are taken unsigned. Without an operand the next word is not
      // read, since after the final kStop there is none.
      return kOpcodeShapes[word[0]].operandCount > 0 ? word[1] : 0;
  }
}

// The instructions that follow one start, as far as the longest fused run reaches.
struct Window {
  static constexpr std::size_t kSize = 7;
  std::array<std::uint32_t, kSize> op{};
  std::array<std::size_t, kSize> at{};
  std::size_t count = 0;
  std::size_t end = 0;  // the word after the last instruction taken

  bool Has(std::size_t n) const { return count >= n; }
  bool IsConstant(std::size_t i) const { return op[i] == kLoadImmediate || op[i] == kLoadConstant; }
  bool IsCompare(std::size_t i) const { return op[i] >= kEqual && op[i] <= kLessOrEqual; }
  bool IsBranch(std::size_t i) const { return op[i] == kJumpIfZero || op[i] == kJumpIfNotZero; }
  bool IsBinary(std::size_t i) const { return op[i] >= kAdd && op[i] <= kMultiply; }
  bool IsStore(std::size_t i) const { return op[i] == kStoreSlot || op[i] == kStoreSlotAlias; }
  // The word index just past instruction i: one at word 10 with two operands gives 13.
  std::size_t After(std::size_t i) const {
    return at[i] + 1 + kOpcodeShapes[op[i]].operandCount;
  }
};

class StepMaker {
 public:
  StepMaker(const CProgram& program, std::vector<RunStep>& steps, const void* const* routines)
      : program_(program), steps_(steps), routines_(routines) {}

  // Takes the first pattern that fits the instructions from `at` on; when none does, the step
  // stays plain. A run that begins a longer one has to be tested after it: kRoutineSlotPush stands
  // near the end, or it would hide the longer runs that start with kLoadSlot and kPushA. In a
  // family the routine is the base plus the opcode's distance from the family's first, so
  // kSubtract gives the base plus 1.
  void Fuse(std::size_t at) {
    const Window w = Take(at);
    const auto operand = [&](std::size_t i) { return steps_[w.at[i]].operand; };
    const auto isDivision = [&](std::size_t i) {
      return w.op[i] == kDivide || w.op[i] == kRemainder;
    };
    const auto next = [&](std::size_t last) { return static_cast<std::int64_t>(w.After(last)); };
    // A branch's two ways: where A != 0 leads and where A == 0 leads.
    const auto ways = [&](std::size_t i) -> std::array<std::int64_t, 2> {
      // For a kJumpIfZero at word 10 with operand 40, A != 0 goes on at word 12 and A == 0 at word
      // 40, and Through follows each from there.
      return w.op[i] == kJumpIfNotZero ? std::array{Through(operand(i), true), Through(next(i), false)}
                                       : std::array{Through(next(i), true), Through(operand(i), false)};
    };
    // The constant is the right-hand operand. A zero divisor keeps the run from being fused, here
    // and in the other patterns with a constant divisor, so their routines are never given one.
    if (w.Has(7) && w.op[0] == kLoadSlot && w.op[1] == kPushA && w.IsConstant(2) &&
        w.op[3] == kCopyAToB && w.op[4] == kPopA && w.IsBinary(5) && w.IsStore(6) &&
        !(isDivision(5) && operand(2) == 0)) {
      // The word to go on at is passed because the run's length varies: kLoadConstant carries its
      // value in two words, kLoadImmediate in one.
      Set(at, kRoutineSlotConstantStoreAdd + w.op[5] - kAdd, {operand(2), operand(6), next(6)});
    } else if (w.Has(6) && w.op[0] == kLoadSlot && w.op[1] == kPushA && w.IsConstant(2) &&
        w.op[3] == kPopB && w.IsCompare(4) && w.IsBranch(5)) {
      const auto [onTrue, onFalse] = ways(5);
      // The last extra tells apart the two forms that share this routine: 1 where the slot's value
      // passes over the stack, 0 where it is copied straight to B.
      Set(at, kRoutineSlotConstantBranchEqual + w.op[4] - kEqual,
          {onTrue, onFalse, operand(2), 1});
    } else if (w.Has(5) && w.op[0] == kLoadSlot && w.op[1] == kCopyAToB && w.IsConstant(2) &&
               w.IsCompare(3) && w.IsBranch(4)) {
      const auto [onTrue, onFalse] = ways(4);
      Set(at, kRoutineSlotConstantBranchEqual + w.op[3] - kEqual,
          {onTrue, onFalse, operand(2), 0});
    } else if (w.Has(6) && w.op[0] == kLoadSlot && w.op[1] == kPushA && w.IsConstant(2) &&
               w.op[3] == kCopyAToB && w.op[4] == kPopA && w.IsBinary(5) &&
               !(isDivision(5) && operand(2) == 0)) {
      Set(at, kRoutineSlotConstantAdd + w.op[5] - kAdd, {operand(2), next(5)});
    } else if (w.Has(3) && w.IsConstant(0) && w.IsCompare(1) && w.IsBranch(2)) {
      const auto [onTrue, onFalse] = ways(2);
      Set(at, kRoutineConstantBranchEqual + w.op[1] - kEqual, {onTrue, onFalse});
    } else if (w.Has(4) && w.IsConstant(0) && w.op[1] == kCopyAToB && w.op[2] == kPopA &&
               w.IsBinary(3) && !(isDivision(3) && operand(0) == 0)) {
      Set(at, kRoutineConstantPopAdd + w.op[3] - kAdd, {next(3)});
    } else if (w.Has(2) && w.IsCompare(0) && w.IsBranch(1)) {
      const auto [onTrue, onFalse] = ways(1);
      Set(at, kRoutineCompareBranchEqual + w.op[0] - kEqual, {onTrue, onFalse});
    } else if (w.Has(3) && w.op[0] == kLoadSlot && w.IsBinary(1) && w.IsStore(2)) {
      Set(at, kRoutineSlotStoreAdd + w.op[1] - kAdd, {operand(2)});
    } else if (w.Has(5) && w.IsConstant(0) && w.op[1] == kCopyAToB && w.op[2] == kLoadSlot &&
               w.IsBinary(3) && w.IsStore(4) && !(isDivision(3) && operand(0) == 0)) {
      Set(at, kRoutineConstantSlotStoreAdd + w.op[3] - kAdd, {operand(2), operand(4), next(4)});
    } else if (w.Has(4) && w.op[0] == kLoadSlot && w.op[1] >= kAddImmediate &&
               w.op[1] <= kMultiplyImmediate && w.IsStore(2) && w.op[3] == kJump &&
               !(w.op[1] == kDivideImmediate && operand(1) == 0)) {
      Set(at, kRoutineSlotImmediateStoreJumpAdd + w.op[1] - kAddImmediate,
          {operand(1), operand(2), operand(3)});
    } else if (w.Has(3) && w.op[0] == kLoadSlot && w.op[1] >= kAddImmediate &&
               w.op[1] <= kMultiplyImmediate && w.IsStore(2) &&
               !(w.op[1] == kDivideImmediate && operand(1) == 0)) {
      Set(at, kRoutineSlotImmediateStoreAdd + w.op[1] - kAddImmediate, {operand(1), operand(2)});
    } else if (w.Has(3) && w.op[0] == kCopyAToB && w.op[1] == kPopA && w.IsBinary(2)) {
      Set(at, kRoutinePopAdd + w.op[2] - kAdd, {});
    } else if (w.Has(4) && w.op[0] == kPushA && w.op[1] == kPopA && w.op[2] == kDrop &&
               w.op[3] == kReturn) {
      // CompileReturn emits this run when nothing comes between its push and its pop. The pair
      // leaves A as it was; the 1 tells this form from a bare kDrop and kReturn.
      Set(at, kRoutineDropReturn, {operand(2), 1});
    } else if (w.Has(2) && w.op[0] == kDrop && w.op[1] == kReturn) {
      Set(at, kRoutineDropReturn, {operand(0), 0});
    } else if (w.Has(3) && w.op[0] == kPushA && w.op[1] == kSetFrame && w.op[2] == kCall) {
      Set(at, kRoutinePushCall, {operand(2)});
    } else if (w.Has(2) && w.op[0] == kSetFrame && w.op[1] == kCall) {
      Set(at, kRoutineSetFrameCall, {operand(1)});
    } else if (w.Has(2) && w.op[0] == kSetFrame && w.op[1] == kCallHandler) {
      Set(at, kRoutineSetFrameCallHandler, {operand(1)});
    } else if (w.Has(2) && w.op[0] == kSetFrame && w.op[1] == kPushZeros) {
      Set(at, kRoutineEnter, {operand(1)});
    } else if (w.Has(3) && w.op[0] == kDrop && w.op[1] == kPopF && w.op[2] == kPopB) {
      Set(at, kRoutineAfterCall, {});
    } else if (w.Has(2) && w.op[0] == kPushB && w.op[1] == kPushF) {
      Set(at, kRoutinePushBF, {});
    } else if (w.Has(2) && w.op[0] == kLoadSlot && w.op[1] == kPushA) {
      Set(at, kRoutineSlotPush, {});
    } else if (w.Has(2) && w.IsConstant(0) && w.op[1] == kPushA) {
      Set(at, kRoutineConstantPush, {next(1)});
    } else if (w.Has(2) && w.op[0] == kLoadSlot && w.op[1] == kCopyAToB) {
      Set(at, kRoutineSlotToB, {});
    }
  }

 private:
  // Where a branch leads when A is known to be non-zero or zero there: through
  // jumps, and through branches whose way that knowledge decides.
  std::int64_t Through(std::int64_t target, bool nonZero) const {
    const std::vector<std::uint32_t>& code = program_.code;
    auto at = static_cast<std::size_t>(target);
    // The bound ends a chain of jumps that leads back to itself. Stopping early still gives a
    // right target, since the instruction reached carries out the rest of the way.
    for (int hops = 0; hops < 8; ++hops) {
      if (code[at] == kJump || (code[at] == kJumpIfZero && !nonZero) ||
          (code[at] == kJumpIfNotZero && nonZero)) {
        at = code[at + 1];
      } else if (code[at] == kJumpIfZero || code[at] == kJumpIfNotZero) {
        at += 2;
      } else {
        break;
      }
    }
    return static_cast<std::int64_t>(at);
  }

  Window Take(std::size_t at) const {
    Window w;
    const std::vector<std::uint32_t>& code = program_.code;
    // Stepping by operand counts keeps `at` on instruction starts. Near the end of the code the
    // window holds fewer than seven, which is why each pattern asks Has first.
    while (w.count < Window::kSize && at < code.size()) {
      w.op[w.count] = code[at];
      w.at[w.count] = at;
      ++w.count;
      at += 1 + kOpcodeShapes[code[at]].operandCount;
    }
    return w;
  }

  // The extras go to the fused step, then on to the step of its first operand
  // word, which no dispatch reaches; only runs whose first instruction has an
  // operand take more than two.
  void Set(std::size_t at, std::uint32_t routine, std::initializer_list<std::int64_t> extras) {
    steps_[at].routine = routines_[routine];
    std::size_t index = 0;
    for (std::int64_t extra : extras) {
      steps_[at + index / 2].extra[index % 2] = extra;
      ++index;
    }
  }

  const CProgram& program_;
  std::vector<RunStep>& steps_;
  const void* const* routines_;
};

}  // namespace

void MakeRunSteps(const CProgram& program, const std::vector<std::uint8_t>& instructionStarts,
                  const void* const* routines, std::vector<RunStep>& steps) {
  const std::vector<std::uint32_t>& code = program.code;
  steps.assign(code.size(), RunStep{nullptr, 0, {0, 0}});
  for (std::size_t at = 0; at < code.size(); ++at) {
    // An operand word can hold the same number as an opcode, so the starts decide and not the
    // word.
    if (!instructionStarts[at]) continue;
    steps[at] = {routines[code[at]], FirstOperand(program, at), {0, 0}};
    // The slot is already in the opcode's step; the value to store goes to the step after it, for
    // kStoreConstant joined from two words.
    if (code[at] == kStoreImmediate) steps[at + 1].operand = Immediate(code[at + 2]);
    if (code[at] == kStoreConstant) steps[at + 1].operand = Constant(code[at + 2], code[at + 3]);
  }
  StepMaker maker(program, steps, routines);
  for (std::size_t at = 0; at < code.size(); ++at) {
    // A start inside a run already fused is tried too, so a jump that lands there can find a fused
    // run of its own.
    if (instructionStarts[at]) maker.Fuse(at);
  }
}

}  // namespace Tolk
