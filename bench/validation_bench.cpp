// Opening a full individual's return and validating it with a script that reads every
// box of every form instance and box instance. The reference is the same walk written
// in Lua 5.4 over the same form list with the same host functions, so the printed
// ratios show what the script machine, the compile of the script and the results cost.

#include <benchmark/benchmark.h>

#include <iostream>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/generated_form_set.h"
#include "bench/ratio_reporter.h"
#include "formcontent/form_codes.h"
#include "formcontent/form_set_document.h"
#include "formcontent/validation_machine.h"
#include "platform/files/standard_output.h"
#include "platform/win/headless_presenter.h"
#include "util/file_contents.h"

namespace {

// The generated form set and both walks take their forms from this list, so a form added here
// reaches all three.
const std::vector<std::string> kForms = {"SA100",  "SA101", "SA101M", "SA102", "SA103", "SA103L",
                                         "SA104F", "SA105", "SA106",  "SA107", "SA108", "SA109"};

// The walk in either language: `read` stands for the call that reads one box.
std::string ScriptText() {
  // ReadBox goes through the instances of one box and then sets the box instance back to 0, so the
  // next box does not start from the last instance of this one. ReadForm does the same for the
  // instances of a form, without going back to the first.
  std::string text =
      "Void ReadBox(String box)\n{\n"
      "    Int count = GetNumBoxInstances(box);\n"
      "    Int instance = 0;\n"
      "    while (instance < count)\n    {\n"
      "        SetCurrentBoxInstance(instance);\n"
      "        String text = GetBoxContents(box, 0, 0);\n"
      "        if (StrIsEmpty(text)) AddELSWarning(box, \"Empty in \" + GetVMName());\n"
      "        instance++;\n    }\n"
      "    SetCurrentBoxInstance(0);\n}\n"
      "Void ReadForm(String form)\n{\n"
      "    SetCurrentForm(form);\n"
      "    Int count = GetNumFormInstances(form);\n"
      "    Int instance = 0;\n"
      "    while (instance < count)\n    {\n"
      "        SetCurrentFormInstance(instance);\n";
  // The box IDs are written out as one call each inside the instance loop, so the length of the
  // script, and with it the compile time, grows with the number of boxes.
  for (const std::string& box : GeneratedFormSet::BoxIds())
    text += "        ReadBox(\"" + box + "\");\n";
  text += "        instance++;\n    }\n}\nVoid main()\n{\n";
  // Both walks name a form by its list code, not by the code in kForms.
  for (const std::string& form : kForms)
    text += "    ReadForm(\"" + ListCodeForFormCode(form) + "\");\n";
  return text + "}\n";
}

// The same walk statement for statement. A change to ScriptText needs its counterpart here, or the
// two times no longer measure equal work.
std::string LuaText() {
  std::string text =
      "local function ReadBox(box)\n"
      "  local count = GetNumBoxInstances(box)\n"
      "  local instance = 0\n"
      "  while instance < count do\n"
      "    SetCurrentBoxInstance(instance)\n"
      "    local text = GetBoxContents(box, 0, 0)\n"
      "    if text == \"\" then AddELSWarning(box, \"Empty in \" .. GetVMName()) end\n"
      "    instance = instance + 1\n"
      "  end\n"
      "  SetCurrentBoxInstance(0)\n"
      "end\n"
      "local function ReadForm(form)\n"
      "  SetCurrentForm(form)\n"
      "  local count = GetNumFormInstances(form)\n"
      "  local instance = 0\n"
      "  while instance < count do\n"
      "    SetCurrentFormInstance(instance)\n";
  for (const std::string& box : GeneratedFormSet::BoxIds())
    text += "    ReadBox(\"" + box + "\")\n";
  text += "    instance = instance + 1\n  end\nend\n";
  // These calls stand at the top level of the chunk and take the place of the script's main, so
  // calling the chunk runs the whole walk.
  for (const std::string& form : kForms)
    text += "ReadForm(\"" + ListCodeForFormCode(form) + "\")\n";
  return text;
}

// The Lua side's host functions: the form list is the first upvalue of each.
struct LuaHost {
  // Not owned: RunLuaWalk points it at its caller's form list, which must outlive the run.
  CFormList* forms;
  // Filled by AddELSWarning; RunLuaWalk returns its size.
  std::vector<CELSWarning> warnings;
};

// Works only inside a function registered with the host as its upvalue, and only while the LuaHost
// in RunLuaWalk exists, because the light userdata is a bare pointer.
LuaHost& Host(lua_State* lua) {
  return *static_cast<LuaHost*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

// An argument that is no integer raises a Lua error, which ends the walk and reaches RunLuaWalk
// through lua_pcall. A good one is narrowed from lua_Integer to 32 bits.
std::int32_t IntegerArgument(lua_State* lua, int index) {
  return static_cast<std::int32_t>(luaL_checkinteger(lua, index));
}

// Each entry returns the number of results it has pushed: 0 for the setters and the warning, 1 for
// the getters. The pair of null pointers at the end is where luaL_setfuncs stops.
const luaL_Reg kLuaHostFunctions[] = {
    {"SetCurrentForm",
     [](lua_State* lua) {
       Host(lua).forms->SelectForm(luaL_checkstring(lua, 1));
       return 0;
     }},
    {"SetCurrentFormInstance",
     [](lua_State* lua) {
       Host(lua).forms->SetCurrentInstance(IntegerArgument(lua, 1));
       return 0;
     }},
    {"SetCurrentBoxInstance",
     [](lua_State* lua) {
       Host(lua).forms->SetCurrentBoxInstance(IntegerArgument(lua, 1));
       return 0;
     }},
    {"GetNumFormInstances",
     [](lua_State* lua) {
       lua_pushinteger(lua, Host(lua).forms->GetInstanceCount(luaL_checkstring(lua, 1)));
       return 1;
     }},
    {"GetNumBoxInstances",
     [](lua_State* lua) {
       lua_pushinteger(lua, Host(lua).forms->GetBoxInstanceCount(luaL_checkstring(lua, 1)));
       return 1;
     }},
    {"GetBoxContents",
     [](lua_State* lua) {
       const std::string text = Host(lua).forms->GetBoxText(
           luaL_checkstring(lua, 1), IntegerArgument(lua, 2), IntegerArgument(lua, 3));
       // Lua makes its own copy here, so the local string may go when the function returns. The
       // explicit length also keeps zero bytes inside the text.
       lua_pushlstring(lua, text.data(), text.size());
       return 1;
     }},
    {"AddELSWarning",
     [](lua_State* lua) {
       LuaHost& host = Host(lua);
       // The warning takes its form, form instance and box instance from the current selection, so
       // the walk has to make its selections before it warns.
       host.warnings.push_back({host.forms->GetCurrentFormCode(), host.forms->GetCurrentInstance(),
                                luaL_checkstring(lua, 1), host.forms->GetCurrentBoxInstance(),
                                luaL_checkstring(lua, 2)});
       return 0;
     }},
    {"GetVMName",
     [](lua_State* lua) {
       // The same name that Validate passes for the script.
       lua_pushstring(lua, "Quelsh");
       return 1;
     }},
    {nullptr, nullptr},
};

// Loads and runs the Lua walk over `forms` in a new state, as validation compiles and
// runs its script anew each time.
std::size_t RunLuaWalk(CFormList& forms, const std::string& text) {
  // The standard libraries are not opened: the walk uses only operators and the host functions.
  std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), &lua_close);
  LuaHost host{&forms, {}};
  // luaL_setfuncs wants the table below the upvalue. It gives each function the host pointer,
  // removes that pointer and leaves the table, which the single pop then takes off.
  lua_pushglobaltable(lua.get());
  lua_pushlightuserdata(lua.get(), &host);
  luaL_setfuncs(lua.get(), kLuaHostFunctions, 1);
  lua_pop(lua.get(), 1);
  // The chunk is called only if it loaded. Whichever step fails leaves its message on top of the
  // stack, so one throw serves both.
  if (luaL_loadbuffer(lua.get(), text.data(), text.size(), "walk") != LUA_OK ||
      lua_pcall(lua.get(), 0, 0, 0) != LUA_OK) {
    // The exception copies the message before the state that owns the text is closed.
    throw std::runtime_error(lua_tostring(lua.get(), -1));
  }
  return host.warnings.size();
}

// What all the benchmarks share: the generated return and the two walk texts, made once so that
// making them is not timed.
class Fixture {
 public:
  // set_ is built first, as the script file is written into its forms folder. The file name
  // matches the name given to document.Validate.
  Fixture() : set_(kForms) {
    Gantry::internal::ReplaceFileContents((set_.Forms() + "/Quelsh.val").c_str(), ScriptText());
  }
  const GeneratedFormSet& Set() const { return set_; }
  std::string Lua() const { return lua_; }

 private:
  GeneratedFormSet set_;
  std::string lua_ = LuaText();
};

// Null until main has built the fixture. The benchmarks are registered before main starts, so they
// reach it through this pointer when they run.
const Fixture* fixture = nullptr;

// The scripts live in the forms folder.
std::unique_ptr<CFormSetDocument> Opened(benchmark::State& state) {
  auto document =
      std::make_unique<CFormSetDocument>(fixture->Set().Forms(), fixture->Set().Forms());
  bool mainFound = false;
  std::string mainCode;
  if (!document->Load(fixture->Set().File(".qvd"), mainFound, mainCode)) {
    state.SkipWithError(document->GetErrorText().c_str());
  }
  return document;
}

void Validate(benchmark::State& state, CFormSetDocument& document) {
  bool noWarnings = false;
  std::string results;
  if (!document.Validate("Quelsh", noWarnings, results)) {
    state.SkipWithError(document.GetErrorText().c_str());
  }
  // A warning means that the walk met an empty box, so this also checks that the generated return
  // was really read.
  if (!noWarnings) state.SkipWithError("the full return should give no warning");
  benchmark::DoNotOptimize(results.size());
}

void LuaWalk(benchmark::State& state, CFormSetDocument& document) {
  // The same condition as in Validate: no warnings collected.
  if (RunLuaWalk(document.GetFormList(), fixture->Lua()) != 0) {
    state.SkipWithError("the full return should give no warning");
  }
}

void BM_Validate(benchmark::State& state) {
  // Opened outside the timed loop, so only the validation is measured; every round uses the same
  // document.
  const auto document = Opened(state);
  for (auto _ : state) Validate(state, *document);
}

void BM_LuaWalk(benchmark::State& state) {
  const auto document = Opened(state);
  for (auto _ : state) LuaWalk(state, *document);
}

void BM_OpenAndValidate(benchmark::State& state) {
  // The temporary document lives to the end of the statement, so each round times opening,
  // validating and destroying it.
  for (auto _ : state) Validate(state, *Opened(state));
}

void BM_OpenAndLuaWalk(benchmark::State& state) {
  for (auto _ : state) LuaWalk(state, *Opened(state));
}

BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndValidate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndLuaWalk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  HeadlessPresenter presenter({}, std::cerr);
  // The presenter is a local of main, so it is taken out again below before it goes out of scope.
  SetPresenter(&presenter);
  const Fixture made;
  fixture = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names must match the registered functions exactly. Each pair sets the script's time beside
  // that of the Lua walk.
  reporter.PrintRatio("BM_Validate", "BM_LuaWalk");
  reporter.PrintRatio("BM_OpenAndValidate", "BM_OpenAndLuaWalk");
  benchmark::Shutdown();
  SetPresenter(nullptr);
  return CloseStandardOutput("validation_bench", 0);
}
