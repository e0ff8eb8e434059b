// Texts in value slots: literals, heap copies, joins, reading as integers, output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "script/machine.h"
#include "script/tests/program_fixture.h"
#include "script/value_slot.h"

namespace Tolk::test {
namespace {

// Loads the text `text` into A, or null for a null `text`.
Code LoadTextOrNull(CProgram& program, const char* text) {
  // A null text is loaded as the number 0, which the text instructions take as a null pointer; the
  // data segment then stays as it was.
  if (!text) return {kLoadImmediate, 0};
  return {kLoadText, AddText(program, text)};
}

// Takes the heap text A that a run left behind.
std::string TakeHeapText(const CMachine& machine) {
  char* text = PointerFromSlot<char>(machine.GetA());
  // Copied before the free, since the slot holds only a pointer. A null becomes "(null)", so that
  // it cannot pass for an expected empty text.
  std::string taken = text ? text : "(null)";
  std::free(text);
  return taken;
}

TEST(MachineTextTest, LoadTextPointsIntoTheDataSegment) {
  CProgram program = MainProgram({});
  // The offset is 1, after the lone NUL that every fixture program starts with. Main's entry stays
  // 0 when the load is put in front of its return.
  const std::uint32_t offset = AddText(program, "hello");
  PrependToMain(program, {kLoadText, offset});
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(PointerFromSlot<const char>(machine.GetA()), program.data.data() + offset);
}

TEST(MachineTextTest, CopyTextMakesAHeapCopyAndNullCopiesAsEmpty) {
  for (const char* text : {"hello", static_cast<const char*>(nullptr)}) {
    CProgram program = MainProgram({});
    const Code body = Join({LoadTextOrNull(program, text), {kCopyText}});
    PrependToMain(program, body);
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    // "hello" starts at offset 1, so finding that address in A would mean that nothing was copied.
    EXPECT_NE(PointerFromSlot<const char>(machine.GetA()), program.data.data() + 1);
    EXPECT_EQ(TakeHeapText(machine), text ? text : "");
  }
}

TEST(MachineTextTest, FreeTextReleasesAHeapTextAndClearsA) {
  CProgram program = MainProgram({});
  // The second free finds the 0 that the first left in A; a pointer still there would be freed
  // twice.
  const Code body = Join({LoadTextOrNull(program, "x"), {kCopyText, kFreeText, kFreeText}});
  PrependToMain(program, body);
  CMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(machine.GetA(), 0);
}

TEST(MachineTextTest, JoinTextMakesANewTextOfBThenA) {
  struct Case {
    const char* b;
    const char* a;
    const char* joined;
  };
  const Case kCases[] = {
      {nullptr, nullptr, ""}, {"ab", nullptr, "ab"}, {nullptr, "cd", "cd"}, {"ab", "cd", "abcd"}};
  for (const Case& c : kCases) {
    CProgram program = MainProgram({});
    // Both texts pass through A, so the one for B must be moved there before the second load
    // overwrites it: "ab", then "cd", joins as "abcd".
    const Code body = Join({LoadTextOrNull(program, c.b), {kCopyAToB},
                            LoadTextOrNull(program, c.a), {kJoinText}});
    PrependToMain(program, body);
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(TakeHeapText(machine), c.joined);
  }
}

TEST(MachineTextTest, TextToIntReadsASignedDecimalPrefix) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Reading stops at the first character that is no digit, and a number that never starts gives 0:
  // in "- 5" a blank follows the sign.
  const Case kCases[] = {
      {"  -42abc", -42}, {"+7", 7},  {"\t12", 12}, {"", 0}, {"abc", 0}, {"- 5", 0},
      {nullptr, 0},      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
  };
  for (const Case& c : kCases) {
    CProgram program = MainProgram({});
    const Code body = Join({LoadTextOrNull(program, c.text), {kTextToInt}});
    PrependToMain(program, body);
    CMachine machine;
    ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), c.value) << (c.text ? c.text : "(null)");
  }
}

class OutputMachine : public CMachine {
 public:
  std::string output;

 protected:
  void OnOutput(const char* text) override { output += text; }
};

TEST(MachineTextTest, OutputSendsTheLineWithANewLineAndAnnotationsDoNothing) {
  CProgram program = MainProgram({});
  const std::uint32_t line = AddText(program, "int x = 1;");
  const std::uint32_t note = AddText(program, "( Variable 'x' )");
  // The 5 must outlast the three instructions after it, and the second output shows that the run
  // goes on past the annotation and its operand.
  PrependToMain(program, {kLoadImmediate, 5, kOutput, line, kAnnotation, note, kOutput, line});
  OutputMachine machine;
  ASSERT_TRUE(machine.Run(program, "main")) << machine.GetErrorText();
  EXPECT_EQ(machine.output, "int x = 1;\nint x = 1;\n");
  EXPECT_EQ(machine.GetA(), 5);
}

}  // namespace
}  // namespace Tolk::test
