// Built-ins that reach the host: message boxes and the machine's global variables.

#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "script/builtin_calls.h"
#include "script/builtins.h"

namespace Tolk {
namespace {

// Brings the box to the front even when the script runs behind another window.
constexpr UINT kSetForeground = 0x00010000;

}  // namespace

void MessageBox(CMachine& machine) {
  MessageBoxA(nullptr, TextArgument(machine, 1, 2), TextArgument(machine, 0, 2),
              MB_OK | kSetForeground);
}

void MessageBoxEx(CMachine& machine) {
  const auto style = static_cast<UINT>(IntArgument(machine, 2, 3));
  machine.SetA(MessageBoxA(nullptr, TextArgument(machine, 1, 3), TextArgument(machine, 0, 3),
                           style | kSetForeground));
}

void SetGlobalVar(CMachine& machine) {
  machine.GetGlobalVariables()[TextArgument(machine, 0, 2)] = TextArgument(machine, 1, 2);
}

void GetGlobalVar(CMachine& machine) {
  const auto& variables = machine.GetGlobalVariables();
  const auto found = variables.find(TextArgument(machine, 0, 1));
  SetHeapTextResult(machine, found == variables.end() ? "" : found->second);
}

// Trace, MoveRows and DebugBreak: kept so that scripts that call them still run.
void DoNothing(CMachine&) {}

}  // namespace Tolk
