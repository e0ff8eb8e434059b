#pragma once
// CProgram, a compiled script: the code the machine runs, its data segment, and the
// entry of every function by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/symbol_table.h"

namespace Tolk {

class CMachine;

// A built-in or host function: its arguments are the top slots of the machine's
// stack, its result goes to register A.
using FunctionHandler = void (*)(CMachine&);

class CProgram {
 public:
  // Entry h serves kCallHandler h. Not part of the stored form: a loaded program
  // gets the table of the compiler that made it.
  std::vector<FunctionHandler> handlers;
  // Code-word index of each function's entry.
  CSymbolTable<std::uint32_t, 99> functions;
  // Pushed by Run before the entry function starts.
  std::vector<std::int64_t> initialValues;
  // Opcodes and their operands; the last word is a kStop.
  std::vector<std::uint32_t> code;
  // NUL-terminated texts; byte 0 is the empty text.
  std::vector<char> data;

  // The stored form, all numbers little-endian 32-bit unless said otherwise:
  // schema 1; the function table (schema 1, node count, then per node the name as
  // length and bytes, and the entry index); then the initial values (count, 64-bit
  // each), the code (count, words) and the data (count, bytes).
  std::string Serialize() const;
  // Reads the stored form; throws CArchiveException when it is damaged or is not as
  // Serialize writes it.
  static std::unique_ptr<CProgram> Deserialize(std::string_view stored);
};

}  // namespace Tolk
