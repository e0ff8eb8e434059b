// The same four programs in our script language and in Lua 5.4, in one binary:
// an integer loop of ten million, recursive fib(27), 100,000 string joins and a
// switch-heavy loop. After the usual table it prints, for each program, how many
// times longer our script takes than Lua.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "script/machine.h"
#include "script/scriptor.h"

namespace {

struct Program {
  const char* name;
  const char* script;
  const char* lua;
};

constexpr Program kPrograms[] = {
    {"IntegerLoop",
     "Void main() { Int sum = 0; Int i = 0; while (i < 10000000) { sum += i; i++; } }",
     "local sum = 0 for i = 0, 9999999 do sum = sum + i end"},
    {"Fib27",
     "Int Fib(Int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }"
     "Void main() { Int f = Fib(27); }",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
     "local f = fib(27)"},
    {"StringJoins",
     "Void main() { String part = \"box\"; Int i = 0;"
     " while (i < 100000) { String joined = part + \"/\" + IntToStr(i); i++; } }",
     "local part = 'box' for i = 0, 99999 do local joined = part .. '/' .. tostring(i) end"},
    {"SwitchLoop",
     "Void main() { Int total = 0; Int i = 0; while (i < 1000000) {"
     " switch i % 8 { case 0: total += 1; case 1, 2: total += 2; case 3 to 5: total += 3;"
     " default: total -= 1; } i++; } }",
     "local total = 0 for i = 0, 999999 do local k = i % 8 "
     "if k == 0 then total = total + 1 elseif k == 1 or k == 2 then total = total + 2 "
     "elseif k >= 3 and k <= 5 then total = total + 3 else total = total - 1 end end"},
};

void RunScript(benchmark::State& state, const Program& program) {
  Tolk::CScriptor scriptor(1);
  const std::unique_ptr<Tolk::CProgram> compiled = scriptor.Compile(program.script, false);
  if (!compiled) throw std::runtime_error(std::string(program.name) + ": " + scriptor.GetError(nullptr, nullptr));
  for (auto _ : state) {
    Tolk::CMachine machine;
    if (!machine.Run(*compiled, "main")) state.SkipWithError(machine.GetErrorText());
  }
}

void RunLua(benchmark::State& state, const Program& program) {
  const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
  luaL_openlibs(lua.get());
  if (luaL_loadstring(lua.get(), program.lua) != LUA_OK) {
    throw std::runtime_error(std::string(program.name) + ": " + lua_tostring(lua.get(), -1));
  }
  for (auto _ : state) {
    lua_pushvalue(lua.get(), -1);
    if (lua_pcall(lua.get(), 0, 0, 0) != LUA_OK) state.SkipWithError(lua_tostring(lua.get(), -1));
  }
}

// Keeps each run's time per iteration, so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\n%-12s %12s\n", "program", "script/Lua");
    for (const Program& program : kPrograms) {
      const auto script = times_.find(std::string("Script/") + program.name);
      const auto lua = times_.find(std::string("Lua/") + program.name);
      if (script == times_.end() || lua == times_.end()) continue;
      std::printf("%-12s %11.2fx\n", program.name, script->second / lua->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Program& program : kPrograms) {
    benchmark::RegisterBenchmark((std::string("Script/") + program.name).c_str(), RunScript, program)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Lua/") + program.name).c_str(), RunLua, program)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
