#pragma once
// The machine's instruction set: an opcode word followed by its operand words.
// A is the accumulator, B the second operand, F the frame index; "slot F+i" is
// stack slot F + i, with i signed.

#include <array>
#include <cstdint>

namespace Tolk {

enum Opcode : std::uint32_t {
  kStop = 0,              // OnEnd, then Run succeeds
  kAddImmediate = 1,      // k: A = A + k
  kSubtractImmediate = 2, // k: A = A - k
  kDivideImmediate = 3,   // k: A = A / k
  kMultiplyImmediate = 4, // k: A = A * k
  kNegate = 5,            // A = -A
  kAdd = 6,               // A = A + B
  kSubtract = 7,          // A = A - B
  kDivide = 8,            // A = A / B
  kRemainder = 9,         // A = A remainder B
  kMultiply = 10,         // A = A * B
  kPushZeros = 11,        // n: push n zero slots
  kDrop = 12,             // n: pop n slots, or none when fewer are there
  kPushA = 13,
  kPopF = 14,
  kPushF = 15,
  kPopA = 16,
  kPushB = 17,
  kPopB = 18,
  kCopyAToB = 19,
  kCopyBToA = 20,
  kLoadText = 21,         // d: A = the text at data offset d
  kSendCommand = 22,      // n: handler A gets the top n slots as a command
  kCallHandler = 23,      // h: call entry h of the program's handler table
  kCall = 24,             // t: push the return point and jump to t
  kReturn = 25,           // pop the return point and go there
  kFreeText = 26,         // free the heap text A; A = 0
  kCopyText = 27,         // A = a heap copy of the text A
  kOr = 28,
  kAnd = 29,
  kEqual = 30,
  kNotEqual = 31,
  kLess = 32,
  kGreater = 33,
  kGreaterOrEqual = 34,
  kLessOrEqual = 35,
  kJumpIfZero = 36,       // t
  kJumpIfNotZero = 37,    // t
  kJump = 38,             // t
  kLoadImmediate = 39,    // k: A = k
  kLoadConstant = 40,     // lo, hi: A = the 64-bit constant
  kStoreImmediate = 41,   // i, k: slot F+i = k
  kStoreConstant = 42,    // i, lo, hi: slot F+i = the 64-bit constant
  kSetFrame = 43,         // F = stack size
  kLoadSlot = 44,         // i: A = slot F+i
  kStoreSlot = 45,        // i: slot F+i = A
  kStoreSlotAlias = 46,   // i: the same as kStoreSlot
  kOutput = 47,           // d: OnOutput with the text at d and "\n"
  kAnnotation = 48,       // d: nothing; d names a trace note
  kLoadHandler = 49,      // d: A = a binding of the handler library named at d
  kFreeHandler = 50,      // release handler A; A = 0
  kLoadCollection = 51,   // n: A = handler A's collection for the top n slots
  kFreeCollection = 52,   // handler A destroys collection B
  kCollectionPath = 53,   // d: A = A's descendant along the name list at d
  kMemberValue = 54,      // d: A = the value text of A's member named at d
  kValidPath = 55,        // d: A = 1 when the name list at d leads somewhere from A
  kMoveFirst = 56,
  kMoveNext = 57,
  kAtEnd = 58,            // A = 1 when collection A is past its last row
  kSelectRow = 59,        // collection B selects row A
  kTextToInt = 60,        // A = the text A read as a decimal integer
  kJoinText = 61,         // A = a heap text of B's text followed by A's
};

constexpr std::uint32_t kOpcodeCount = 62;

// What the first operand of an opcode refers to, so that a program can be checked
// before it runs.
enum class OperandUse : std::uint8_t {
  kValue,       // a number, or no operand at all
  kTarget,      // a code-word index that must start an instruction
  kText,        // a data offset of a NUL-terminated text
  kNameList,    // a data offset of texts ended by an empty one
  kHandler,     // an index into the program's handler table
};

struct OpcodeShape {
  std::uint8_t operandCount;
  OperandUse firstOperand;
};

constexpr std::array<OpcodeShape, kOpcodeCount> kOpcodeShapes = [] {
  std::array<OpcodeShape, kOpcodeCount> shapes{};
  for (std::uint32_t op : {kAddImmediate, kSubtractImmediate, kDivideImmediate,
                           kMultiplyImmediate, kPushZeros, kDrop, kSendCommand,
                           kLoadImmediate, kLoadSlot, kStoreSlot, kStoreSlotAlias,
                           kLoadCollection}) {
    shapes[op] = {1, OperandUse::kValue};
  }
  for (std::uint32_t op : {kLoadConstant, kStoreImmediate}) shapes[op] = {2, OperandUse::kValue};
  shapes[kStoreConstant] = {3, OperandUse::kValue};
  for (std::uint32_t op : {kCall, kJumpIfZero, kJumpIfNotZero, kJump}) {
    shapes[op] = {1, OperandUse::kTarget};
  }
  for (std::uint32_t op : {kLoadText, kOutput, kAnnotation, kLoadHandler, kMemberValue}) {
    shapes[op] = {1, OperandUse::kText};
  }
  for (std::uint32_t op : {kCollectionPath, kValidPath}) shapes[op] = {1, OperandUse::kNameList};
  shapes[kCallHandler] = {1, OperandUse::kHandler};
  return shapes;
}();

}  // namespace Tolk
