#pragma once
// The check a program passes before it runs, so that the dispatch loop can read
// code words and operands without testing them.

#include <cstdint>
#include <vector>

namespace Tolk {

class CProgram;

// Every opcode is known and has its operands; jumps and calls land on the start of
// an instruction; data offsets name NUL-terminated texts (or name lists ended by an
// empty name) inside the data segment; handler indexes name a handler of the
// program's table; the code ends with kStop. `instructionStarts` gets 1 at every code word
// that starts an instruction. Throws kInternalFailure when the program fails.
void CheckCode(const CProgram& program, std::vector<std::uint8_t>& instructionStarts);

}  // namespace Tolk
