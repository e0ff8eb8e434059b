/*
 * Walks a program's code words twice. The first pass steps from opcode to opcode by operand count
 * and marks where instructions start; the second checks first operands against those marks, the
 * data segment and the handler table. One pass would not do, since a jump may lead forward to an
 * instruction not yet marked.
 */
#include "script/code_check.h"

#include <cstring>

#include "script/error_code.h"
#include "script/opcode.h"
#include "script/program.h"

namespace Tolk {
namespace {

bool IsTextAt(const std::vector<char>& data, std::size_t offset) {
  return offset < data.size() && std::memchr(&data[offset], 0, data.size() - offset);
}

// With "a\0bc\0\0" the offset goes 0, 2, 5 and stops at the empty name; data that runs out first
// fails.
bool IsNameListAt(const std::vector<char>& data, std::size_t offset) {
  while (IsTextAt(data, offset)) {
    const std::size_t length = std::strlen(&data[offset]);
    if (length == 0) return true;
    offset += length + 1;
  }
  return false;
}

bool IsSoundOperand(const CProgram& program, OperandUse use, std::uint32_t operand,
                    const std::vector<std::uint8_t>& instructionStarts) {
  switch (use) {
    case OperandUse::kValue:
      return true;
    case OperandUse::kTarget:
      return operand < instructionStarts.size() && instructionStarts[operand];
    case OperandUse::kText:
      return IsTextAt(program.data, operand);
    case OperandUse::kNameList:
      return IsNameListAt(program.data, operand);
    case OperandUse::kHandler:
      return operand < program.handlers.size() && program.handlers[operand];
  }
  return false;
}

}  // namespace

void CheckCode(const CProgram& program, std::vector<std::uint8_t>& instructionStarts) {
  const std::vector<std::uint32_t>& code = program.code;
  instructionStarts.assign(code.size(), 0);
  std::size_t at = 0;
  while (at < code.size()) {
    // Tested before the opcode is used as an index into kOpcodeShapes.
    if (code[at] >= kOpcodeCount) throw kInternalFailure;
    // The mark also tells a real final kStop from an operand with the same number.
    instructionStarts[at] = 1;
    at += 1 + kOpcodeShapes[code[at]].operandCount;
  }
  // The last instruction must be a stop that ends exactly with the code: nothing
  // can then run off the end, and Run returns there from the entry function.
  if (at != code.size() || code.empty() || code.back() != kStop || !instructionStarts.back()) {
    throw kInternalFailure;
  }
  for (at = 0; at < code.size(); at += 1 + kOpcodeShapes[code[at]].operandCount) {
    const OpcodeShape shape = kOpcodeShapes[code[at]];
    // An instruction without operands may be the last word, so code[at + 1] is read only after
    // this test.
    if (shape.operandCount > 0 &&
        !IsSoundOperand(program, shape.firstOperand, code[at + 1], instructionStarts)) {
      throw kInternalFailure;
    }
  }
}

}  // namespace Tolk
