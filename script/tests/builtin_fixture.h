#pragma once
// Runs a few statements of script as the body of main, with host functions that
// keep what they are given: KeepText (a text), KeepInt (an Int), and CR and LF,
// which give those characters, since script literals cannot hold them.

#include <memory>
#include <string>
#include <vector>

#include "script/machine.h"

namespace Tolk::test {

class KeepingMachine : public CMachine {
 public:
  std::vector<std::string> kept;
};

struct ScriptOutcome {
  bool compiled = false;
  bool ran = false;
  std::vector<std::string> kept;
  int errorCode = 0;
  std::string errorText;
};

// Compiles a whole script and runs its function "main" on `machine`.
ScriptOutcome RunScript(const std::string& text, KeepingMachine& machine);
ScriptOutcome RunScript(const std::string& text);
// Compiles "Void main() { <body> }" and runs it on `machine`.
ScriptOutcome RunBody(const std::string& body, KeepingMachine& machine);
ScriptOutcome RunBody(const std::string& body);

// What KeepInt(<expression>) or KeepText(<expression>) keeps, or
// "error <code>" when the run fails.
std::string EvaluateInt(const std::string& expression);
std::string EvaluateText(const std::string& expression);

}  // namespace Tolk::test
