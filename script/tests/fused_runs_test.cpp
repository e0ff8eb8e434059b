// The machine runs common runs of instructions as one step. Each program here runs
// as it stands and again with a no-op annotation after every instruction, which
// leaves nothing to run as one: both runs must end alike, in success or failure,
// registers and stack.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/machine.h"
#include "script/scriptor.h"
#include "script/tests/program_fixture.h"

namespace Tolk::test {
namespace {

// `program` with kAnnotation 0 after every instruction, its jumps, calls and
// function entries moved along.
CProgram Spread(const CProgram& program) {
  const Code& code = program.code;
  // Maps the offset of each instruction's first word to its offset in the spread code; operand
  // positions keep 0, so a target or entry must name the start of an instruction. With
  // {kPushZeros, 1, kLoadSlot, 1}, moved[0] is 0 and moved[2] is 4: two words of the push and two
  // of its annotation.
  std::vector<std::uint32_t> moved(code.size() + 1);
  std::uint32_t at = 0;
  // A full pass settles the new offsets before any word is copied, because a jump may lead forward
  // to an instruction that the copying loop has not reached.
  for (std::size_t from = 0; from < code.size();) {
    const std::size_t length = 1 + kOpcodeShapes[code[from]].operandCount;
    moved[from] = at;
    // An annotation takes two words, the opcode and its 0. kStop gets none, so code that ends in
    // kStop still does; the machine refuses a program without a final stop.
    at += static_cast<std::uint32_t>(length) + (code[from] == kStop ? 0 : 2);
    from += length;
  }
  CProgram spread;
  spread.handlers = program.handlers;
  spread.data = program.data;
  for (std::size_t from = 0; from < code.size();) {
    const OpcodeShape shape = kOpcodeShapes[code[from]];
    spread.code.push_back(code[from]);
    for (std::size_t k = 1; k <= shape.operandCount; ++k) {
      // Only a first operand is ever treated as a code offset. Slot numbers, counts and data
      // offsets are copied unchanged, which is right because the data is taken over as it is.
      const bool target = k == 1 && shape.firstOperand == OperandUse::kTarget;
      spread.code.push_back(target ? moved[code[from + 1]] : code[from + k]);
    }
    if (code[from] != kStop) spread.code.insert(spread.code.end(), {kAnnotation, 0});
    from += 1 + shape.operandCount;
  }
  program.functions.ForEach([&](const std::string& name, std::uint32_t entry) {
    spread.functions.Add(name, moved[entry]);
  });
  return spread;
}

struct Outcome {
  bool reachedStop;
  ErrorCode code;
  std::int64_t a;
  std::int64_t b;
  std::uint32_t f;
  std::size_t stackSize;
};

Outcome RunMain(const CProgram& program) {
  // A failed run leaves its slots on the stack, so each run gets a fresh machine and both forms
  // start from the same state.
  CMachine machine;
  const bool reachedStop = machine.Run(program, "main");
  // After a success the error code is replaced by a fixed value, so two successes compare equal
  // whatever the machine still holds there.
  return {reachedStop,         reachedStop ? kInternalFailure : machine.GetErrorCode(),
          machine.GetA(),      machine.GetB(),
          machine.GetFrame(),  machine.GetStackSize()};
}

void ExpectSameOutcome(const CProgram& program, const std::string& label) {
  const Outcome fused = RunMain(program);
  const Outcome alone = RunMain(Spread(program));
  EXPECT_EQ(fused.reachedStop, alone.reachedStop) << label;
  EXPECT_EQ(fused.code, alone.code) << label;
  EXPECT_EQ(fused.a, alone.a) << label;
  EXPECT_EQ(fused.b, alone.b) << label;
  EXPECT_EQ(fused.f, alone.f) << label;
  EXPECT_EQ(fused.stackSize, alone.stackSize) << label;
}

TEST(FusedRunsTest, ScriptsEndAsTheirInstructionsAloneWould) {
  // The loops take their branches in varied ways. In the switch script i runs through -5, -3, -1,
  // 1, 3 and so on up to 29: the negative remainders match no case and take the default, and the
  // later ones reach every arm.
  const char* const kScripts[] = {
      "Int main() { Int s = 0; Int i = 0; while (i < 40) { s += i * 3 - i / 2; i++; } return s; }",
      "Int main() { Int t = 0; Int i = -5; while (i <= 30) { switch i % 7 { case 0: t += 1;"
      " case 1, 2: t *= 2; case 3 to 5: t -= 3; default: t /= 2; } i += 2; } return t; }",
      "Int F(Int n) { if (n < 2) return n; return F(n - 1) + F(n - 2); } Int main() { return F(12); }",
      "Int G(Int a, Int b, Int c) { return a * b % c; } Int main() { Int t = 1; Int i = 0;"
      " while (i != 9 && t >= 0) { t += G(i, t, 5); i++; } return t; }",
      "Int main() { Int z = 0; Int x = 8; x /= z; return x; }",
      "Int main() { Int z = 0; Int x = 8; x = x % z; return x; }",
      "Int main() { Int z = 0; return 5 / z; }",
      "Int main() { String s = \"a\"; Int i = 0; while (i > -3) { s = s + IntToStr(i); i--; }"
      " return StrLen(s); }",
  };
  for (const char* script : kScripts) {
    CScriptor scriptor(1);
    const std::unique_ptr<CProgram> program = scriptor.Compile(script, false);
    // ASSERT leaves the test here, so a script that does not compile is never dereferenced below.
    ASSERT_TRUE(program) << script << ": " << scriptor.GetError(nullptr, nullptr);
    ExpectSameOutcome(*program, script);
  }
}

// A run that fails halfway must show the state its instructions alone would have left. In the
// first body 7 is pushed and popped again, so the division by zero stops with A = 7, B = 0 and one
// slot. In the fourth the load and the add succeed and the store fails, leaving two slots. In the
// tenth F is already 4 when kPopB finds the stack empty.
TEST(FusedRunsTest, FailingRunsFailAtTheInstructionThatFails) {
  // main has F = 0 and its return point in slot 0, which differs between the two
  // forms and so never reaches a register here.
  const Code kBodies[] = {
      Join({LoadA(7), {kPushA}, LoadA(0), {kCopyAToB, kPopA, kDivide}}),
      Join({{kPopA}, LoadA(7), {kCopyAToB, kPopA, kRemainder}}),
      {kLoadSlot, 5, kAdd, kStoreSlot, 0},
      {kPushZeros, 1, kLoadSlot, 1, kAdd, kStoreSlot, Signed(-3)},
      {kLoadSlot, 4, kPushA},
      {kLoadSlot, 1, kCopyAToB},
      Join({{kLoadSlot, Signed(-2), kPushA}, LoadA(3), {kPopB, kLess, kJumpIfZero, 0}}),
      Join({{kPushZeros, 1, kLoadSlot, 1, kPushA}, LoadA(3),
            {kCopyAToB, kPopA, kMultiply, kStoreSlot, 9}}),
      {kLoadSlot, 7, kAddImmediate, 1, kStoreSlot, 0},
      {kPopA, kLoadImmediate, 4, kPushA, kDrop, 0, kPopF, kPopB},
      {kPushA, kPopA, kDrop, 1, kReturn},
      {kPopA, kLoadImmediate, 6, kPushB, kPushF, kDrop, 1, kPopF, kPopB},
  };
  for (const Code& body : kBodies) ExpectSameOutcome(MainProgram(body), "op " + std::to_string(body[0]));
}

}  // namespace
}  // namespace Tolk::test
