// Run: finding the entry function, the start and end notifications, failures, and
// programs that must be refused before they run.

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "script/machine.h"
#include "script/tests/program_fixture.h"

namespace Tolk::test {
namespace {

// Checks what surrounds the execution of a program: finding the entry by name, refusing unsound
// code, announcing start and end, and turning failures into an error code and text. This machine
// counts the two notifications, which shows how far a run got: 0 starts means it was refused
// beforehand, a start without an end means it failed on the way. One machine can run several
// programs in turn, and its counters, and the slots a failed run left, carry over to the next run.
class CountingMachine : public CMachine {
 public:
  int starts = 0;
  int ends = 0;

 protected:
  void OnStart() override { ++starts; }
  void OnEnd() override { ++ends; }
};

TEST(MachineRunTest, FindsTheEntryFunctionWithoutRegardToCase) {
  const CProgram program = MainProgram({kLoadImmediate, 3});
  for (const char* name : {"main", "MAIN", "Main"}) {
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, name)) << name;
    EXPECT_EQ(machine.GetA(), 3) << name;
  }
}

TEST(MachineRunTest, UnknownEntryFunctionFails) {
  const CProgram program = MainProgram({});
  // A prefix of "main", a longer name, an empty one and a null pointer: the whole name has to
  // match. The cast gives the list one element type, as a bare nullptr would not deduce to const
  // char*.
  for (const char* name : {"mai", "mainly", "", static_cast<const char*>(nullptr)}) {
    CountingMachine machine;
    EXPECT_FALSE(machine.Run(program, name));
    EXPECT_EQ(machine.GetErrorCode(), kFunctionNotFound);
    EXPECT_STREQ(machine.GetErrorText(), "Function not found");
    EXPECT_EQ(machine.starts, 0);
  }
}

TEST(MachineRunTest, EveryRunStartsOnceAndEndsOnceWhenItReachesItsStop) {
  const CProgram good = MainProgram({});
  // Division by an immediate zero passes the check before the run and fails only when executed, so
  // OnStart is called and OnEnd is not.
  const CProgram failing = MainProgram({kDivideImmediate, 0});
  CountingMachine machine;
  ASSERT_TRUE(machine.Run(good, "main"));
  EXPECT_EQ(machine.starts, 1);
  EXPECT_EQ(machine.ends, 1);
  ASSERT_TRUE(machine.Run(good, "main"));
  EXPECT_EQ(machine.starts, 2);
  EXPECT_EQ(machine.ends, 2);
  ASSERT_FALSE(machine.Run(failing, "main"));
  EXPECT_EQ(machine.starts, 3);
  EXPECT_EQ(machine.ends, 2);
}

TEST(MachineRunTest, InitialValuesLieBelowTheEntryFrameAndStay) {
  CProgram program = MainProgram({kLoadSlot, Signed(-1), kCopyAToB, kLoadSlot, Signed(-2)});
  // The values take slots 0 and 1, main's return point goes to slot 2, and F starts at 2. So F - 1
  // is slot 1 with 6, F - 2 is slot 0 with 5, and both slots remain when main has returned.
  program.initialValues = {5, 6};
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(machine.GetA(), 5);
  EXPECT_EQ(machine.GetB(), 6);
  EXPECT_EQ(machine.GetFrame(), 2u);
  ASSERT_EQ(machine.GetStackSize(), 2u);
  EXPECT_EQ(machine.GetSlot(1), 6);
}

TEST(MachineRunTest, FailedRunLeavesTheStackAndTheNextRunStartsOnTopOfIt) {
  const CProgram failing = MainProgram({kPushZeros, 3, kDivideImmediate, 0});
  CMachine machine;
  ASSERT_FALSE(machine.Run(failing, "main"));
  // Main's return point and three zeros.
  EXPECT_EQ(machine.GetStackSize(), 4u);

  // The second run puts its return point in slot 4, above the leftovers. kSetFrame then sets F to
  // the stack size, 5, and the return takes that slot away again, back to 4.
  const CProgram good = MainProgram({kSetFrame});
  ASSERT_TRUE(machine.Run(good, "main")) << machine.GetErrorText();
  // The new run has also cleared the text of the failure before it.
  EXPECT_STREQ(machine.GetErrorText(), "");
  EXPECT_EQ(machine.GetFrame(), 5u);
  EXPECT_EQ(machine.GetStackSize(), 4u);
}

TEST(MachineRunTest, HandlerFailuresBecomeTheRunsErrorCodeAndText) {
  struct Case {
    FunctionHandler handler;
    ErrorCode code;
    const char* text;
  };
  // A thrown code brings its own text, and kVoidValue gets the general one. With kFormattedText
  // and kStoredText the text that the handler set before throwing is kept, so the handler must
  // call SetErrorText first. A std::bad_alloc is translated and does not escape from Run.
  const Case kCases[] = {
      {[](CMachine&) { throw kStringAllocationFailed; }, kStringAllocationFailed,
       "String allocation failed"},
      {[](CMachine&) { throw kVoidValue; }, kVoidValue, "Unknown Error"},
      {[](CMachine& m) {
         m.SetErrorText("Invalid date argument");
         throw kFormattedText;
       },
       kFormattedText, "Invalid date argument"},
      {[](CMachine& m) {
         m.SetErrorText("Host says no");
         throw kStoredText;
       },
       kStoredText, "Host says no"},
      {[](CMachine&) { throw std::bad_alloc(); }, kOutOfMemory, "Run out of memory"},
  };
  for (const Case& c : kCases) {
    CProgram program = MainProgram({kSetFrame, kCallHandler, 0});
    // kCallHandler 0 refers to this entry. Adding it after the code is in order, because the table
    // is looked at when the program runs.
    program.handlers.push_back(c.handler);
    CMachine machine;
    EXPECT_FALSE(machine.Run(program, "main"));
    EXPECT_EQ(machine.GetErrorCode(), c.code);
    EXPECT_STREQ(machine.GetErrorText(), c.text);
  }
}

// Programs the check refuses before anything runs.
TEST(MachineRunTest, UnsoundProgramsFailBeforeTheyStart) {
  struct Case {
    const char* fault;
    std::function<void(CProgram&)> damage;
  };
  // Each case damages a program that is otherwise sound. "jump into an operand" aims at word 1,
  // the jump's own operand. "final stop is an operand" ends in the right word, but kLoadImmediate
  // claims it, so the check has to step by instruction and not just look at the last word.
  const Case kCases[] = {
      {"unknown opcode", [](CProgram& p) { p.code.insert(p.code.begin(), kOpcodeCount); }},
      {"no code", [](CProgram& p) { p.code.clear(); }},
      {"no final stop", [](CProgram& p) { p.code.back() = kReturn; }},
      {"operand missing at the end", [](CProgram& p) { p.code.push_back(kLoadImmediate); }},
      {"final stop is an operand", [](CProgram& p) { p.code = {kLoadImmediate, kStop}; }},
      {"jump beyond the code", [](CProgram& p) { PrependToMain(p, {kJump, 1000}); }},
      {"jump into an operand", [](CProgram& p) { PrependToMain(p, {kJump, 1}); }},
      {"call into an operand", [](CProgram& p) { PrependToMain(p, {kCall, 1}); }},
      {"text beyond the data", [](CProgram& p) { PrependToMain(p, {kLoadText, 1}); }},
      {"text without its end",
       [](CProgram& p) {
         // A single byte at offset 1 with no zero after it.
         p.data.push_back('a');
         PrependToMain(p, {kOutput, 1});
       }},
      {"name list without its end",
       [](CProgram& p) {
         // The name itself is ended, but the extra zero that closes a list is missing.
         AddText(p, "a");
         PrependToMain(p, {kValidPath, 1});
       }},
      {"handler beyond the table", [](CProgram& p) { PrependToMain(p, {kCallHandler, 0}); }},
      {"handler entry empty",
       [](CProgram& p) {
         p.handlers.push_back(nullptr);
         PrependToMain(p, {kCallHandler, 0});
       }},
      {"entry inside an instruction",
       [](CProgram& p) {
         PrependToMain(p, {kLoadImmediate, 0});
         // Word 1 is the operand of the kLoadImmediate just put in front.
         p.functions.Add("operand", 1);
       }},
  };
  for (const Case& c : kCases) {
    CProgram program = MainProgram({});
    c.damage(program);
    // The last case damages an entry of its own, so that entry is the one to run; the others start
    // at main.
    const char* entry = program.functions.Find("operand") ? "operand" : "main";
    CountingMachine machine;
    EXPECT_FALSE(machine.Run(program, entry)) << c.fault;
    EXPECT_EQ(machine.GetErrorCode(), kInternalFailure) << c.fault;
    EXPECT_STREQ(machine.GetErrorText(), "Internal failure") << c.fault;
    EXPECT_EQ(machine.starts, 0) << c.fault;
    // Not even main's return point has been pushed.
    EXPECT_EQ(machine.GetStackSize(), 0u) << c.fault;
  }
}

TEST(MachineRunTest, ReturnGoesOnlyToTheStartOfAnInstruction) {
  // 0: pop main's return point; 1: A = target; 4: push it; 5: return; 6: stop.
  struct Case {
    std::int64_t target;
    bool runs;
  };
  // A return point is a value on the stack, so the check before the run cannot cover it and
  // kReturn must test it. 2 and 3 are operand words of the load, 7 is one past the stop and -1
  // lies before the code.
  const Case kCases[] = {{6, true}, {2, false}, {3, false}, {7, false}, {-1, false}};
  for (const Case& c : kCases) {
    const CProgram program = MainProgram(Join({{kPopA}, LoadA(c.target), {kPushA}}));
    CMachine machine;
    EXPECT_EQ(machine.Run(program, "main"), c.runs) << c.target;
    if (!c.runs) {
      EXPECT_EQ(machine.GetErrorCode(), kInternalFailure) << c.target;
    }
  }
}

// Starts as true, so a false can come only from the nested call.
bool gNestedRunResult = true;

TEST(MachineRunTest, HandlerCannotStartAnotherRunOnItsOwnMachine) {
  CProgram program = MainProgram({kSetFrame, kCallHandler, 0, kLoadImmediate, 7});
  program.handlers.push_back([](CMachine& machine) {
    const CProgram other = MainProgram({});
    gNestedRunResult = machine.Run(other, "main");
  });
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_FALSE(gNestedRunResult);
  // The refused inner run leaves its code on the shared machine although the outer run succeeds,
  // so the error code tells something only after Run has returned false.
  EXPECT_EQ(machine.GetErrorCode(), kInternalFailure);
  EXPECT_EQ(machine.GetA(), 7);
}

TEST(MachineRunTest, RunawayStackGrowthFailsAsOutOfMemory) {
  // The first body is main calling itself at offset 0, one more return point per call. The second
  // asks for 4294967295 slots at once, the operand being read as an unsigned count.
  const Code kBodies[] = {
      {kCall, 0},                 // recursion without end
      {kPushZeros, 0xffffffff},
  };
  for (const Code& body : kBodies) {
    CMachine machine;
    EXPECT_FALSE(machine.Run(MainProgram(body), "main"));
    EXPECT_EQ(machine.GetErrorCode(), kOutOfMemory);
    EXPECT_STREQ(machine.GetErrorText(), "Run out of memory");
  }
}

}  // namespace
}  // namespace Tolk::test
