#pragma once
// Hand-assembled programs for the machine's tests.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "script/opcode.h"
#include "script/program.h"

namespace Tolk::test {

using Code = std::vector<std::uint32_t>;

// A signed operand word (frame offsets, immediates).
inline std::uint32_t Signed(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// The words that load a 64-bit constant into A.
inline Code LoadA(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  return {kLoadConstant, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
}

inline Code Join(std::initializer_list<Code> parts) {
  Code code;
  for (const Code& part : parts) code.insert(code.end(), part.begin(), part.end());
  return code;
}

// A program whose function "main" runs `body` and returns to the final stop;
// `functions` lie between the two, from code word body.size() + 1. The data segment
// starts with the empty text.
inline CProgram MainProgram(Code body, const Code& functions = {}) {
  CProgram program;
  program.code = std::move(body);
  program.code.push_back(kReturn);
  program.code.insert(program.code.end(), functions.begin(), functions.end());
  program.code.push_back(kStop);
  program.functions.Add("main", 0);
  program.data.push_back('\0');
  return program;
}

// Puts `body` in front of main's code; for bodies that need the program's texts.
inline void PrependToMain(CProgram& program, const Code& body) {
  program.code.insert(program.code.begin(), body.begin(), body.end());
}

// Appends a NUL-terminated text to the data segment; returns its offset.
inline std::uint32_t AddText(CProgram& program, std::string_view text) {
  const auto offset = static_cast<std::uint32_t>(program.data.size());
  program.data.insert(program.data.end(), text.begin(), text.end());
  program.data.push_back('\0');
  return offset;
}

}  // namespace Tolk::test
