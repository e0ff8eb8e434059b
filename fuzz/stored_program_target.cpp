// A stored program as the engine loads it: a damaged one is refused with the archive
// exception and nothing else; one that loads stores back to the same bytes, and the
// check made before it runs refuses bad code with the engine's failure code.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "script/archive_exception.h"
#include "script/code_check.h"
#include "script/error_code.h"
#include "script/program.h"

int FuzzStoredProgram(const std::uint8_t* data, std::size_t size) {
  using namespace Tolk;
  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<CProgram> program;
  try {
    program = CProgram::Deserialize(stored);
  } catch (const CArchiveException&) {
    return 0;
  }
  if (program->Serialize() != stored) std::abort();
  std::vector<std::uint8_t> instructionStarts;
  try {
    CheckCode(*program, instructionStarts);
  } catch (ErrorCode) {
    // Code the machine would not run is refused before it runs.
  }
  return 0;
}
