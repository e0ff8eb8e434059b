// The code each construct compiles to, word for word: the machine and hosts rely
// on these sequences (frames, argument release, string ownership).

#include <gtest/gtest.h>

#include <vector>

#include "script/opcode.h"
#include "script/scriptor.h"

namespace Tolk::test {
namespace {

using Code = std::vector<std::uint32_t>;

// Code words are unsigned, so an offset below the frame is stored as its two's complement:
// Slot(-3) is 4294967293. Locals lie at the frame and upwards, from slot 0.
constexpr std::uint32_t Slot(int offset) { return static_cast<std::uint32_t>(offset); }

// Empty because the programs are compiled here and never run; the name only has to resolve. Its
// call shows how a host function's text argument is released: the copy is pushed, read back from
// slot -1 after the call, freed and dropped. The slot is -1, not -2 as in a script function,
// because no return point lies between the argument and the frame.
void Keep(CMachine&) {}

// A script and all the words it must compile to, operands included. A constant takes two words,
// low half first, so 1 is "1, 0". Jump targets are word positions counted from the start of the
// code: in the if/else script, kJumpIfZero goes to 14, where the else branch begins, and kJump to
// 19, the kReturn after it. Texts are placed one after another with their ending zero, so with "x"
// at offset 1, "y" is at 3.
struct Case {
  const char* text;
  Code code;
};

// Under a script function's frame lies its return point: in f(Int a, Int b), a is
// slot -3 and b slot -2; in f(String s), s is slot -2.
// Texts added by the compiler start at data offset 1.
const Case kCases[] = {
    {"Void f(Int a, Int b) { a = 1 + 2; }",
     {kSetFrame, kPushZeros, 0, kLoadConstant, 1, 0, kPushA, kLoadConstant, 2, 0, kCopyAToB,
      kPopA, kAdd, kStoreSlot, Slot(-3), kReturn, kStop}},
    {"Void f(Int a, Int b) { a = b < 2; }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-2), kPushA, kLoadConstant, 2, 0, kPopB,
      kGreater, kStoreSlot, Slot(-3), kReturn, kStop}},
    {"Void f(Int a, Int b) { a = a || b && 1; }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-3), kPushA, kLoadSlot, Slot(-2), kPushA,
      kLoadConstant, 1, 0, kPopB, kAnd, kPopB, kOr, kStoreSlot, Slot(-3), kReturn, kStop}},
    {"Void f(Int a, Int b) { a = -b * 2; }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-2), kNegate, kPushA, kLoadConstant, 2, 0,
      kCopyAToB, kPopA, kMultiply, kStoreSlot, Slot(-3), kReturn, kStop}},
    {"Void f(Int a, Int b) { a += 2; b--; }",
     {kSetFrame, kPushZeros, 0, kLoadConstant, 2, 0, kCopyAToB, kLoadSlot, Slot(-3), kAdd,
      kStoreSlot, Slot(-3), kLoadSlot, Slot(-2), kSubtractImmediate, 1, kStoreSlot, Slot(-2),
      kReturn, kStop}},
    {"Void f(Int a, Int b) { if (a) b = 1; else b = 2; }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-3), kJumpIfZero, 14, kLoadConstant, 1, 0,
      kStoreSlot, Slot(-2), kJump, 19, kLoadConstant, 2, 0, kStoreSlot, Slot(-2), kReturn,
      kStop}},
    {"Void f(Int a, Int b) { while (a) { break; } }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-3), kJumpIfZero, 11, kJump, 11, kJump, 3,
      kReturn, kStop}},
    {"Void f(Int a, Int b) { a = ItemInList(a, 1); }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-3), kCopyAToB, kPushB, kLoadConstant, 1, 0,
      kPopB, kEqual, kJumpIfNotZero, 16, kJump, 16, kStoreSlot, Slot(-3), kReturn, kStop}},
    {"Void f(Int a, Int b) { switch a { case 1 to 3: b = 1; default: b = 2; } }",
     {kSetFrame, kPushZeros, 1, kLoadSlot, Slot(-3), kStoreSlot, 0,
      kLoadSlot, 0, kCopyAToB, kLoadImmediate, 1, kLessOrEqual, kJumpIfZero, 20,
      kLoadImmediate, 3, kGreaterOrEqual, kJumpIfNotZero, 22, kJumpIfZero, 29,
      kLoadConstant, 1, 0, kStoreSlot, Slot(-2), kJump, 34,
      kLoadConstant, 2, 0, kStoreSlot, Slot(-2), kDrop, 1, kReturn, kStop}},
    {"Void f(String s) { s = \"x\" + s; }",
     {kSetFrame, kPushZeros, 0, kLoadText, 1, kCopyText, kPushA, kLoadSlot, Slot(-2), kCopyText,
      kPopB, kPushA, kPushB, kJoinText, kCopyAToB, kPopA, kFreeText, kPopA, kFreeText, kCopyBToA,
      kCopyAToB, kLoadSlot, Slot(-2), kFreeText, kCopyBToA, kStoreSlot, Slot(-2),
      kLoadSlot, Slot(-2), kFreeText, kReturn, kStop}},
    {"Void f(String s) { s += \"\"; }",
     {kSetFrame, kPushZeros, 0, kLoadText, 0, kCopyText, kPushA, kLoadSlot, Slot(-2), kCopyAToB,
      kPopA, kPushA, kPushB, kJoinText, kCopyAToB, kPopA, kFreeText, kPopA, kFreeText, kCopyBToA,
      kStoreSlot, Slot(-2), kLoadSlot, Slot(-2), kFreeText, kReturn, kStop}},
    {"Void f() { Keep(\"x\"); }",
     {kSetFrame, kPushZeros, 0, kPushB, kPushF, kLoadText, 1, kCopyText, kPushA, kSetFrame,
      kCallHandler, 55, kLoadSlot, Slot(-1), kFreeText, kDrop, 1, kPopF, kPopB, kReturn, kStop}},
    {"Void f(Int a) { a = StrIsEqual(\"x\", \"y\"); }",
     {kSetFrame, kPushZeros, 0, kPushB, kPushF, kLoadText, 1, kCopyText, kPushA, kLoadText, 3,
      kCopyText, kPushA, kSetFrame, kCallHandler, 23, kPushA, kLoadSlot, Slot(-2), kFreeText,
      kLoadSlot, Slot(-1), kFreeText, kPopA, kDrop, 2, kPopF, kPopB, kStoreSlot, Slot(-2),
      kReturn, kStop}},
    {"Int g(Int v) { return v; } Void f() { g(1); }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-2), kPushA, kPopA, kDrop, 0, kReturn, kReturn,
      kSetFrame, kPushZeros, 0, kPushB, kPushF, kLoadConstant, 1, 0, kPushA, kSetFrame, kCall, 0,
      kDrop, 1, kPopF, kPopB, kReturn, kStop}},
    {"Int f(String s) { return 1; }",
     {kSetFrame, kPushZeros, 0, kLoadConstant, 1, 0, kPushA, kLoadSlot, Slot(-2), kFreeText,
      kPopA, kDrop, 0, kReturn, kLoadSlot, Slot(-2), kFreeText, kReturn, kStop}},
    {"Void f() { Int i; String s; Collection c; }",
     {kSetFrame, kPushZeros, 3, kStoreConstant, 0, 0, 0, kLoadText, 0, kCopyText, kStoreSlot, 1,
      kStoreImmediate, 2, 0, kLoadSlot, 1, kFreeText, kDrop, 3, kReturn, kStop}},
    {"Void f(Collection c) { ForCollection (c) { break; } }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-2), kMoveFirst, kPushA, kAtEnd, kJumpIfNotZero,
      16, kJump, 16, kPopA, kMoveNext, kJump, 6, kPopA, kReturn, kStop}},
    {"Void f(CollectionHandler h) { SendCommand(h, \"a\"); }",
     {kSetFrame, kPushZeros, 0, kPushF, kLoadText, 1, kCopyText, kPushA, kLoadSlot, Slot(-2),
      kSetFrame, kSendCommand, 1, kLoadSlot, Slot(-1), kFreeText, kDrop, 1, kPopF, kReturn,
      kStop}},
    {"Void f(CollectionHandler h) { Collection c = LoadCollection(h, \"a\"); }",
     {kSetFrame, kPushZeros, 1, kPushF, kLoadText, 1, kCopyText, kPushA, kLoadSlot, Slot(-2),
      kSetFrame, kLoadCollection, 1, kCopyAToB, kLoadSlot, Slot(-1), kFreeText, kDrop, 1, kPopF,
      kCopyBToA, kStoreSlot, 0, kDrop, 1, kReturn, kStop}},
    {"Void f(Collection c) { String s = c.a[2].b.v; }",
     {kSetFrame, kPushZeros, 1, kLoadSlot, Slot(-2), kCollectionPath, 1, kPushA, kLoadConstant,
      2, 0, kPopB, kSelectRow, kCopyBToA, kCollectionPath, 4, kMemberValue, 7, kCopyText,
      kStoreSlot, 0, kLoadSlot, 0, kFreeText, kDrop, 1, kReturn, kStop}},
    {"Void f(CollectionHandler h, Collection c) { FreeCollection(h, c); FreeHandler(h); }",
     {kSetFrame, kPushZeros, 0, kLoadSlot, Slot(-2), kPushA, kPopB, kLoadSlot, Slot(-3),
      kFreeCollection, kStoreImmediate, Slot(-2), 0, kLoadSlot, Slot(-3), kFreeHandler,
      kStoreImmediate, Slot(-3), 0, kReturn, kStop}},
    {"Void f() { Void g() { } }",
     {kSetFrame, kPushZeros, 0, kJump, 9, kSetFrame, kPushZeros, 0, kReturn, kReturn, kStop}},
};

// Operand order matters when reading a sequence. For b < 2, b is pushed, 2 is loaded into A and b
// is popped into B, so the test is kGreater: with b = 1 it asks whether 2 > 1. A result in A must
// also survive the freeing of texts, which loads each text into A. That is why "return 1" with a
// String argument pushes the 1, frees s and pops the 1 again. The release then appears a second
// time, for the path that reaches the end of the body.
TEST(CodeShapeTest, EachConstructCompilesToItsSequence) {
  for (const Case& c : kCases) {
    // A new scriptor for each case keeps names and texts of one script out of the next: every
    // script defines f, and offsets are expected to start afresh.
    CScriptor scriptor(0);
    const int text[] = {CScriptor::kStringCode};
    // Registered before compiling so that the call in the script can be resolved. Host functions
    // share one numbering with the built-ins: the call to Keep carries 55 and the one to
    // StrIsEqual 23, so a change to the built-ins can alter these operands.
    ASSERT_TRUE(scriptor.RegisterFunction("Keep", CScriptor::kVoidCode, text, 1, Keep));
    const std::unique_ptr<CProgram> program = scriptor.Compile(c.text, false);
    // Stops the whole test at the first script that does not compile, because the next line reads
    // through the pointer; the cases after it are then not checked.
    ASSERT_TRUE(program) << c.text << ": " << scriptor.GetError(nullptr, nullptr);
    // Compares length as well as content, so a stray word after the closing kReturn, kStop fails
    // too. A mismatch is reported with its script and the loop goes on.
    EXPECT_EQ(program->code, c.code) << c.text;
  }
}

}  // namespace
}  // namespace Tolk::test
