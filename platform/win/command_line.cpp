/*
 * Holds the command line in one function-local string, which the setter replaces and the getter
 * exposes without copying.
 */
#include "platform/win/command_line.h"

namespace {

std::string& ProcessCommandLine() {
  static std::string line;
  return line;
}

}  // namespace

LPCSTR GetCommandLineA() { return ProcessCommandLine().c_str(); }

void SetCommandLineA(std::string line) { ProcessCommandLine() = std::move(line); }
