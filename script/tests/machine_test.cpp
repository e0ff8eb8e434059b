// The effect of each instruction, in hand-assembled programs.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "script/machine.h"
#include "script/tests/program_fixture.h"

namespace Tolk::test {
namespace {

// Runs small hand-assembled programs and reads the registers, the frame and the stack size
// afterwards. MainProgram puts a return and a stop behind each body, and slot 0 holds main's
// return point with F at 0, so locals start at slot 1 and a body must leave the return point on
// top when it ends. LoadA writes only A, which is why values for B pass through A first. A and B
// keep their values after the run, so a body hands over its results by leaving them there.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(MachineTest, RegisterInstructionsComputeSignedWrappingResults) {
  struct Case {
    Opcode op;
    std::int64_t a;
    std::int64_t b;
    std::int64_t result;
  };
  // Overflow wraps: the largest value plus 1 is the smallest, and twice the largest is -2.
  // Division rounds towards zero, -9 / 2 = -4, and the remainder takes the sign of the dividend,
  // -1. The smallest value divided by -1 has no 64-bit result and is undefined in C++, so the
  // machine must treat it apart; it gives the smallest value and remainder 0. kOr and kAnd are
  // logical: 3 and -1 give 1.
  const Case kCases[] = {
      {kAdd, 2, 3, 5},         {kAdd, kMax, 1, kMin},      {kSubtract, 2, 3, -1},
      {kSubtract, kMin, 1, kMax}, {kMultiply, -4, 5, -20}, {kMultiply, kMax, 2, -2},
      {kDivide, -9, 2, -4},    {kDivide, 9, -2, -4},       {kDivide, kMin, -1, kMin},
      {kRemainder, -9, 2, -1}, {kRemainder, 9, -2, 1},     {kRemainder, kMin, -1, 0},
      {kNegate, 5, 0, -5},     {kNegate, kMin, 0, kMin},   {kOr, 0, 0, 0},
      {kOr, 0, 7, 1},          {kAnd, 3, 0, 0},            {kAnd, 3, -1, 1},
      {kEqual, 4, 4, 1},       {kEqual, 4, 5, 0},          {kNotEqual, 4, 5, 1},
      {kNotEqual, 4, 4, 0},    {kLess, -1, 0, 1},          {kLess, 0, -1, 0},
      {kGreater, 0, -1, 1},    {kGreater, -1, 0, 0},       {kGreaterOrEqual, 2, 2, 1},
      {kGreaterOrEqual, 1, 2, 0}, {kLessOrEqual, 2, 2, 1}, {kLessOrEqual, 3, 2, 0},
  };
  for (const Case& c : kCases) {
    const CProgram program = MainProgram(Join({LoadA(c.b), {kCopyAToB}, LoadA(c.a), {c.op}}));
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), c.result) << "op " << c.op << ": " << c.a << ", " << c.b;
    // The operation may change A but must leave B alone.
    EXPECT_EQ(machine.GetB(), c.b) << "op " << c.op;
  }
}

TEST(MachineTest, ImmediateInstructionsWidenTheirOperandWithItsSign) {
  struct Case {
    Opcode op;
    std::int64_t a;
    std::int32_t k;
    std::int64_t result;
  };
  // The operand is one 32-bit word. Widened with its sign, -7 stays -7 and 5 + -7 is -2; widened
  // without it, the word would stand for 4294967289.
  const Case kCases[] = {
      {kAddImmediate, 5, -7, -2},       {kSubtractImmediate, 5, -7, 12},
      {kMultiplyImmediate, 3, -2, -6},  {kDivideImmediate, -9, 2, -4},
      {kDivideImmediate, 9, -2, -4},    {kDivideImmediate, kMin, -1, kMin},
      {kLoadImmediate, 99, -1, -1},     {kAddImmediate, kMax, 1, kMin},
  };
  for (const Case& c : kCases) {
    const CProgram program = MainProgram(Join({LoadA(c.a), {c.op, Signed(c.k)}}));
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), c.result) << "op " << c.op << ": " << c.a << ", " << c.k;
  }
}

TEST(MachineTest, DivisionAndRemainderByZeroFail) {
  // The divisor 0 comes from B in the first two bodies and from the operand in the third.
  const Code kBodies[] = {
      Join({LoadA(0), {kCopyAToB}, LoadA(7), {kDivide}}),
      Join({LoadA(0), {kCopyAToB}, LoadA(7), {kRemainder}}),
      Join({LoadA(7), {kDivideImmediate, 0}}),
  };
  for (const Code& body : kBodies) {
    CMachine machine;
    EXPECT_FALSE(machine.Run(MainProgram(body), "main"));
    EXPECT_EQ(machine.GetErrorCode(), kDivideByZero);
    EXPECT_STREQ(machine.GetErrorText(), "Divide by zero");
  }
}

TEST(MachineTest, ConstantsAndSlotStoresKeepAllSixtyFourBits) {
  // Slot 0 holds main's return point; slots 1 and 2 are two locals.
  const CProgram program = MainProgram(Join({
      {kPushZeros, 2},
      {kStoreImmediate, 1, Signed(-5)},
      {kStoreConstant, 2, 0x89abcdef, 0x01234567},
      {kLoadSlot, 1, kCopyAToB, kLoadSlot, 2},
      {kDrop, 2},
  }));
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  // The constant was stored low word first. Its low word 0x89abcdef has the top bit set, so
  // widening it with its sign would spoil the high half. The -5 shows the opposite rule for
  // kStoreImmediate, whose single word is widened with its sign.
  EXPECT_EQ(machine.GetB(), -5);
  EXPECT_EQ(machine.GetA(), 0x0123456789abcdef);
  EXPECT_EQ(machine.GetStackSize(), 0u);
}

TEST(MachineTest, BothSlotStoresWriteA) {
  // A is set to 0 after the store, so the 9 read back can come only from the slot.
  for (Opcode store : {kStoreSlot, kStoreSlotAlias}) {
    const CProgram program = MainProgram(
        Join({{kPushZeros, 1}, LoadA(9), {store, 1, kLoadImmediate, 0, kLoadSlot, 1, kDrop, 1}}));
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), 9) << "op " << store;
  }
}

TEST(MachineTest, PushesAndPopsMoveValuesBetweenRegistersAndStack) {
  const CProgram program = MainProgram(Join({
      LoadA(7), {kPushA}, LoadA(8), {kPushA, kPopB, kPopA},   // A = 7, B = 8
      {kPushB, kPushZeros, 2, kDrop, 2, kPopF},                // F = 8
      {kPushF, kPopA, kPushA, kDrop, 1},                       // A = 8
      {kSetFrame}, LoadA(0), {kCopyBToA},                       // F = 1, A = 8
  }));
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(machine.GetA(), 8);
  EXPECT_EQ(machine.GetB(), 8);
  // The F of 8 popped earlier was replaced by kSetFrame, which took the stack size: one slot,
  // main's return point. Returning does not change F, so 1 is still there after the run.
  EXPECT_EQ(machine.GetFrame(), 1u);
  EXPECT_EQ(machine.GetStackSize(), 0u);
}

TEST(MachineTest, DropOfMoreSlotsThanTheStackHoldsLeavesItAlone) {
  // Were main's return point dropped, the return would fail.
  const CProgram program = MainProgram({kDrop, 2});
  CMachine machine;
  EXPECT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
}

TEST(MachineTest, PopsFromAnEmptyStackFail) {
  for (Opcode pop : {kPopA, kPopB, kPopF, kReturn}) {
    CMachine machine;
    // The first pop takes main's return point, so the instruction under test finds the stack
    // empty.
    EXPECT_FALSE(machine.Run(MainProgram({kPopA, pop}), "main")) << "op " << pop;
    EXPECT_EQ(machine.GetErrorCode(), kInternalFailure);
    EXPECT_STREQ(machine.GetErrorText(), "Internal failure");
  }
}

TEST(MachineTest, FrameSlotsOutsideTheStackFail) {
  // F is 0 and the stack holds one slot, main's return point.
  const Code kBodies[] = {
      {kLoadSlot, 1},
      {kLoadSlot, Signed(-1)},
      {kStoreSlot, 1},
      {kStoreSlotAlias, Signed(-1)},
      {kStoreImmediate, 1, 0},
      {kStoreConstant, Signed(-1), 0, 0},
  };
  for (const Code& body : kBodies) {
    CMachine machine;
    EXPECT_FALSE(machine.Run(MainProgram(body), "main")) << "op " << body[0];
    EXPECT_EQ(machine.GetErrorCode(), kInternalFailure);
  }
}

TEST(MachineTest, JumpsGoToTheirTargetWhenTheirConditionHolds) {
  struct Case {
    Opcode jump;
    std::int64_t a;
    bool taken;
  };
  const Case kCases[] = {
      {kJumpIfZero, 0, true},     {kJumpIfZero, -3, false}, {kJumpIfNotZero, -3, true},
      {kJumpIfNotZero, 0, false}, {kJump, 0, true},
  };
  for (const Case& c : kCases) {
    // 0: A = a; 3: jump to 9; 5: A = 1; 7: jump to 11; 9: A = 2; 11: return.
    const CProgram program = MainProgram(
        Join({LoadA(c.a), {c.jump, 9, kLoadImmediate, 1, kJump, 11, kLoadImmediate, 2}}));
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), c.taken ? 2 : 1) << "op " << c.jump << " with " << c.a;
  }
}

TEST(MachineTest, ScriptFunctionCallFindsArgumentsBelowItsFrameAndRestoresTheCaller) {
  // Difference(x, y) = x - y, with one local: arguments sit at F - 3 and F - 2, the
  // return point at F - 1.
  const Code call = Join({
      LoadA(111), {kCopyAToB},  // B must survive the call
      {kPushB, kPushF},
      LoadA(50), {kPushA}, LoadA(8), {kPushA},
      {kSetFrame, kCall},
  });
  // Undoes the caller's pushes in reverse: the two arguments, then the saved F, then the saved B.
  // The result stays in A, which none of these touch.
  const Code afterCall = {kDrop, 2, kPopF, kPopB};
  // On entry the slots are 1 = saved B, 2 = saved F, 3 = 50, 4 = 8 and 5 = return point, so
  // kSetFrame makes F 6. F - 3 is x, F - 2 is y, and the local is slot 6. y goes to B and x to A
  // for 50 - 8 = 42. The local must be dropped before the return, or it would be taken for the
  // return point.
  const Code difference = {
      kSetFrame, kPushZeros, 1,
      kLoadSlot, Signed(-3), kStoreSlot, 0,
      kLoadSlot, Signed(-2), kCopyAToB, kLoadSlot, 0, kSubtract,
      kDrop, 1, kReturn,
  };
  // Difference follows main's body and its return.
  const auto differenceEntry = static_cast<std::uint32_t>(call.size() + 1 + afterCall.size() + 1);
  const CProgram program = MainProgram(Join({call, {differenceEntry}, afterCall}), difference);

  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(machine.GetA(), 42);
  EXPECT_EQ(machine.GetB(), 111);
  EXPECT_EQ(machine.GetFrame(), 0u);
  EXPECT_EQ(machine.GetStackSize(), 0u);
}

struct HandlerView {
  std::uint32_t frame;
  std::size_t stackSize;
  std::int64_t first;
  std::int64_t second;
};
// Filled by the handler during the run and read by the test once the run is over.
HandlerView gHandlerView;

void RecordArguments(CMachine& machine) {
  const std::uint32_t f = machine.GetFrame();
  // GetSlot counts from the bottom of the stack, not from F. A handler call pushes no return
  // point, so the arguments are at F - 2 and F - 1, one slot nearer than in a script function.
  gHandlerView = {f, machine.GetStackSize(), machine.GetSlot(f - 2), machine.GetSlot(f - 1)};
  // Gives each argument its own digit, 4 * 10 + 2 = 42, so swapped arguments would show as 24.
  // Setting A is how the handler returns its result.
  machine.SetA(gHandlerView.first * 10 + gHandlerView.second);
}

TEST(MachineTest, HandlerCallSeesItsArgumentsOnTopOfTheStack) {
  CProgram program = MainProgram(Join({
      LoadA(111), {kCopyAToB},
      {kPushB, kPushF},
      LoadA(4), {kPushA}, LoadA(2), {kPushA},
      {kSetFrame, kCallHandler, 0, kDrop, 2, kPopF, kPopB},
  }));
  program.handlers.push_back(RecordArguments);

  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  // kSetFrame came right before the call and nothing was pushed in between. Both numbers are 5:
  // return point, saved B, saved F and two arguments.
  EXPECT_EQ(gHandlerView.frame, gHandlerView.stackSize);
  EXPECT_EQ(gHandlerView.first, 4);
  EXPECT_EQ(gHandlerView.second, 2);
  EXPECT_EQ(machine.GetA(), 42);
  EXPECT_EQ(machine.GetB(), 111);
  EXPECT_EQ(machine.GetStackSize(), 0u);
}

}  // namespace
}  // namespace Tolk::test
