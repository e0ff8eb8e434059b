// The same programs in our script language and in Lua 5.4, in one binary. Each
// Run/ benchmark runs a program in both languages in turn, times only the runs
// (the script's Run against lua_pcall of the loaded chunk), checks that both give
// the same result and reports the ratio script/lua as a counter. Compile/ does the
// same for compiling against luaL_loadbuffer; NewMachine times making a machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/script_lua_programs.h"
#include "platform/files/standard_output.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void ReportRatio(benchmark::State& state, double scriptSeconds, double luaSeconds) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["script_ms"] = 1000 * scriptSeconds / iterations;
  state.counters["lua_ms"] = 1000 * luaSeconds / iterations;
  state.counters["script/lua"] = scriptSeconds / luaSeconds;
}

void RunBoth(benchmark::State& state, const ScriptBench::Program& program) {
  const std::unique_ptr<Tolk::CProgram> compiled =
      ScriptBench::CompileScript(ScriptBench::WithCount(program.script, program.count));
  const ScriptBench::LuaState lua = ScriptBench::NewLuaState();
  ScriptBench::LoadLua(lua.get(), ScriptBench::WithCount(program.lua, program.count));
  Tolk::CMachine machine;
  double scriptSeconds = 0;
  double luaSeconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    const std::int64_t scriptResult = ScriptBench::RunScript(machine, *compiled);
    scriptSeconds += SecondsSince(start);
    start = Clock::now();
    const std::int64_t luaResult = ScriptBench::RunLua(lua.get());
    luaSeconds += SecondsSince(start);
    if (scriptResult != luaResult) {
      state.SkipWithError(("results differ: " + std::to_string(scriptResult) + " and " +
                           std::to_string(luaResult)).c_str());
      return;
    }
  }
  ReportRatio(state, scriptSeconds, luaSeconds);
}

void CompileBoth(benchmark::State& state, const ScriptBench::Program& program) {
  const std::string script = ScriptBench::WithCount(program.script, program.count);
  const std::string luaText = ScriptBench::WithCount(program.lua, program.count);
  const ScriptBench::LuaState lua = ScriptBench::NewLuaState();
  double scriptSeconds = 0;
  double luaSeconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(ScriptBench::CompileScript(script));
    scriptSeconds += SecondsSince(start);
    start = Clock::now();
    ScriptBench::LoadLua(lua.get(), luaText);
    luaSeconds += SecondsSince(start);
    lua_pop(lua.get(), 1);
  }
  ReportRatio(state, scriptSeconds, luaSeconds);
}

void NewMachine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::make_unique<Tolk::CMachine>());
}

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  for (const ScriptBench::Program& program : ScriptBench::Programs()) {
    benchmark::RegisterBenchmark((std::string("Run/") + program.name).c_str(), RunBoth, program)
        ->Unit(benchmark::kMillisecond);
  }
  for (const ScriptBench::Program& program : ScriptBench::Programs()) {
    benchmark::RegisterBenchmark((std::string("Compile/") + program.name).c_str(), CompileBoth,
                                 program);
  }
  benchmark::RegisterBenchmark("NewMachine", NewMachine);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return CloseStandardOutput("script_vs_lua_bench", 0);
}
