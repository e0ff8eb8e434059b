// A script's source text as the compiler takes it. A compiled program must pass the
// check made before it runs and store and load back to the same bytes; a failure must
// leave its text; nothing may leave the compiler as an exception.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "script/code_check.h"
#include "script/error_code.h"
#include "script/scriptor.h"

namespace {

using namespace Tolk;

void CheckStoredForm(const CProgram& program) {
  std::vector<std::uint8_t> instructionStarts;
  try {
    CheckCode(program, instructionStarts);
  } catch (ErrorCode) {
    std::abort();  // the compiler made code the machine would refuse
  }
  const std::string stored = program.Serialize();
  if (CProgram::Deserialize(stored)->Serialize() != stored) std::abort();
}

}  // namespace

int FuzzScriptCompiler(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CScriptor scriptor(1);
  // Relative includes find nothing; full paths reach whatever the machine holds.
  scriptor.includeFolder = (std::filesystem::temp_directory_path() / "lomux-fuzz-none").string();
  const std::unique_ptr<CProgram> program = scriptor.Compile(text.c_str(), false);
  if (program) {
    CheckStoredForm(*program);
  } else if (std::string(scriptor.GetError(nullptr, nullptr)).empty()) {
    std::abort();
  }
  return 0;
}
