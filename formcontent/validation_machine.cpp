/*
 * Runs a validation script against an open form set and collects the warnings it raises.
 * LoadAndRun reads the script's text, compiles it with a CScriptor that knows the host functions
 * in the table, and runs its main on this machine. While main runs, a host function gets the
 * machine back as a CMachine and casts it to reach the form list and the warnings. The form list
 * holds the current form, form instance and box instance between calls, so a script must select
 * these before AddELSWarning picks them up.
 */
#include "formcontent/validation_machine.h"

#include <algorithm>
#include <utility>

#include "platform/files/regular_file.h"
#include "script/builtin_calls.h"
#include "script/script_file_limit.h"
#include "script/scriptor.h"
#include "util/file_contents.h"
#include "util/format_text.h"
#include "util/text_file.h"

namespace {

using Tolk::CMachine;
using Tolk::CScriptor;
using Tolk::IntArgument;
using Tolk::SetHeapTextResult;
using Tolk::TextArgument;

// The cast is unchecked, so these handlers may run only on a CValidationMachine. LoadAndRun keeps
// to that by running the program it compiles on itself.
CValidationMachine& Host(CMachine& machine) { return static_cast<CValidationMachine&>(machine); }

CFormList& Forms(CMachine& machine) { return Host(machine).GetFormList(); }

// `index` counts from 0 and `count` is the function's number of arguments, which must match its
// row in kHostFunctions. A wider value keeps only its low 32 bits.
std::int32_t Int32Argument(const CMachine& machine, int index, int count) {
  return static_cast<std::int32_t>(IntArgument(machine, index, count));
}

// Int results are 32-bit numbers, widened with their sign.
void SetIntResult(CMachine& machine, std::int32_t value) { machine.SetA(value); }

void SetCurrentForm(CMachine& machine) { Forms(machine).SelectForm(TextArgument(machine, 0, 1)); }

void SetCurrentFormInstance(CMachine& machine) {
  Forms(machine).SetCurrentInstance(Int32Argument(machine, 0, 1));
}

void SetCurrentBoxInstance(CMachine& machine) {
  Forms(machine).SetCurrentBoxInstance(Int32Argument(machine, 0, 1));
}

void GetNumFormInstances(CMachine& machine) {
  SetIntResult(machine, Forms(machine).GetInstanceCount(TextArgument(machine, 0, 1)));
}

void GetNumBoxInstances(CMachine& machine) {
  SetIntResult(machine, Forms(machine).GetBoxInstanceCount(TextArgument(machine, 0, 1)));
}

void GetBoxContents(CMachine& machine) {
  SetHeapTextResult(
      machine, Forms(machine).GetBoxText(TextArgument(machine, 0, 3), Int32Argument(machine, 1, 3),
                                         Int32Argument(machine, 2, 3)));
}

// Form, form instance and box instance come from the list's selection at the moment of the call;
// the script passes only box number and text. The warning holds its own copies, so a later
// selection does not change it.
void AddELSWarning(CMachine& machine) {
  CFormList& forms = Forms(machine);
  auto warning = std::make_unique<CELSWarning>();
  warning->form = forms.GetCurrentFormCode();
  warning->formInstance = forms.GetCurrentInstance();
  warning->boxNumber = TextArgument(machine, 0, 2);
  warning->boxInstance = forms.GetCurrentBoxInstance();
  warning->text = TextArgument(machine, 1, 2);
  Host(machine).AddWarning(std::move(warning));
}

void GetVMName(CMachine& machine) { SetHeapTextResult(machine, Host(machine).GetVMName()); }

struct HostFunction {
  const char* name;
  int result;
  std::vector<int> arguments;
  Tolk::FunctionHandler handler;
};

constexpr int kVoid = CScriptor::kVoidCode;
constexpr int kInt = CScriptor::kIntCode;
constexpr int kString = CScriptor::kStringCode;
// For handlers that answer through SetHeapTextResult; a row's result code and its handler's way of
// answering must agree.
constexpr int kNewString = CScriptor::kFreedStringCode;

// Registered in this order.
const HostFunction kHostFunctions[] = {
    {"SetCurrentForm", kVoid, {kString}, &SetCurrentForm},
    {"SetCurrentFormInstance", kVoid, {kInt}, &SetCurrentFormInstance},
    {"SetCurrentBoxInstance", kVoid, {kInt}, &SetCurrentBoxInstance},
    {"GetNumFormInstances", kInt, {kString}, &GetNumFormInstances},
    {"GetNumBoxInstances", kInt, {kString}, &GetNumBoxInstances},
    {"GetBoxContents", kNewString, {kString, kInt, kInt}, &GetBoxContents},
    {"AddELSWarning", kVoid, {kString, kString}, &AddELSWarning},
    {"GetVMName", kNewString, {}, &GetVMName},
};

void RegisterHostFunctions(CScriptor& scriptor) {
  for (const HostFunction& function : kHostFunctions) {
    scriptor.RegisterFunction(function.name, function.result, function.arguments.data(),
                              static_cast<int>(function.arguments.size()), function.handler);
  }
}

// The line of a compile error. The error may lie in an included file, whose offsets
// run past this text; only this text's line feeds are counted.
int ErrorLine(const std::string& text, int offset, int length) {
  const auto end = static_cast<std::size_t>(std::clamp<long long>(
      static_cast<long long>(offset) + length, 0, static_cast<long long>(text.size())));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace

CValidationMachine::CValidationMachine(CFormList& forms, std::string validationFolder)
    : forms_(forms), validationFolder_(std::move(validationFolder)) {}

CValidationMachine::~CValidationMachine() = default;

bool CValidationMachine::LoadAndRun(const std::string& scriptName) {
  using Gantry::internal::FormatString;
  // Cleared before anything can fail, so that a failed load does not show an earlier run's
  // warnings. Warnings added before a run fails are kept.
  warnings_.clear();
  errorText_.clear();
  vmName_ = scriptName;

  const std::string path = validationFolder_ + "/" + scriptName + ".val";
  std::string text;
  try {
    LoadAnsiTextFileIntoString(path.c_str(), text, Tolk::kMaxScriptFileBytes);
  } catch (const Gantry::internal::FileException& failure) {
    errorText_ = FormatString("Unable to load validation file '%s' because :\n%s", path.c_str(),
                              RegularFileErrorText(failure.GetSystemError()).c_str());
    return false;
  }

  CScriptor scriptor(0);
  // Done before Compile, so that the script's calls to these functions can be resolved.
  RegisterHostFunctions(scriptor);
  scriptor.includeFolder = validationFolder_;
  const std::unique_ptr<Tolk::CProgram> program = scriptor.Compile(text.c_str(), false);
  if (!program) {
    int offset = 0;
    int length = 0;
    const char* message = scriptor.GetError(&offset, &length);
    errorText_ = FormatString("%s(%d) : error %s", path.c_str(), ErrorLine(text, offset, length),
                              message ? message : "");
    return false;
  }
  const bool ran = Run(*program, "main");
  if (!ran) errorText_ = FormatString("Failed to run because %s\n", GetErrorText());
  return ran;
}
