/*
 * Compiles a script with a few host functions registered, runs its main and reports both stages as
 * one outcome. Evaluate wraps an expression in a keeper call, RunBody wraps statements in main,
 * and both end in RunScript. What the script keeps gathers in the machine during the run and is
 * copied to the outcome afterwards.
 */
#include "script/tests/builtin_fixture.h"

#include "script/builtin_calls.h"
#include "script/scriptor.h"

namespace Tolk::test {
namespace {

std::vector<std::string>& Kept(CMachine& machine) {
  // The cast is unchecked, so these functions may run only on a KeepingMachine; RunScript's
  // parameter type sees to that.
  return static_cast<KeepingMachine&>(machine).kept;
}

void KeepText(CMachine& machine) {
  const char* text = RawTextArgument(machine, 0, 1);
  Kept(machine).push_back(text ? text : "(null)");
}
void KeepInt(CMachine& machine) { Kept(machine).push_back(std::to_string(IntArgument(machine, 0, 1))); }
void CR(CMachine& machine) { machine.SetA(SlotFromPointer("\r")); }
void LF(CMachine& machine) { machine.SetA(SlotFromPointer("\n")); }

std::string Evaluate(const char* keeper, const std::string& expression) {
  const ScriptOutcome outcome = RunBody(std::string(keeper) + "(" + expression + ");");
  if (!outcome.compiled) return "does not compile";
  if (!outcome.ran) return "error " + std::to_string(outcome.errorCode);
  // at() throws if a run succeeded without keeping anything, instead of reading past an empty
  // vector.
  return outcome.kept.at(0);
}

}  // namespace

ScriptOutcome RunScript(const std::string& text, KeepingMachine& machine) {
  CScriptor scriptor(1);
  const int text1[] = {CScriptor::kStringCode};
  const int int1[] = {CScriptor::kIntCode};
  scriptor.RegisterFunction("KeepText", CScriptor::kVoidCode, text1, 1, KeepText);
  scriptor.RegisterFunction("KeepInt", CScriptor::kVoidCode, int1, 1, KeepInt);
  scriptor.RegisterFunction("CR", CScriptor::kStringCode, nullptr, 0, CR);
  scriptor.RegisterFunction("LF", CScriptor::kStringCode, nullptr, 0, LF);
  ScriptOutcome outcome;
  const std::unique_ptr<CProgram> program = scriptor.Compile(text.c_str(), false);
  if (!program) {
    outcome.errorCode = scriptor.GetErrorCode();
    return outcome;
  }
  outcome.compiled = true;
  // A machine may be passed in for several runs; without this, the outcome would repeat texts kept
  // by earlier ones.
  machine.kept.clear();
  outcome.ran = machine.Run(*program, "main");
  // Copied before the failure check, so texts kept ahead of a runtime error still reach the
  // caller.
  outcome.kept = machine.kept;
  if (!outcome.ran) {
    outcome.errorCode = machine.GetErrorCode();
    outcome.errorText = machine.GetErrorText();
  }
  return outcome;
}

ScriptOutcome RunScript(const std::string& text) {
  KeepingMachine machine;
  return RunScript(text, machine);
}

ScriptOutcome RunBody(const std::string& body, KeepingMachine& machine) {
  return RunScript("Void main() { " + body + " }", machine);
}

ScriptOutcome RunBody(const std::string& body) {
  KeepingMachine machine;
  return RunBody(body, machine);
}

std::string EvaluateInt(const std::string& expression) { return Evaluate("KeepInt", expression); }
std::string EvaluateText(const std::string& expression) { return Evaluate("KeepText", expression); }

}  // namespace Tolk::test
