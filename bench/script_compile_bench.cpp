// Times the compiler on a generated script of 20,000 lines: functions with
// declarations, string joins, loops, conditions, switches and calls, the mix a
// validation script holds. Lua 5.4's luaL_loadbuffer on a Lua text of the same
// shape and size is timed in the same loop, and the ratio reported as a counter.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "platform/files/standard_output.h"
#include "script/scriptor.h"

namespace {

// Has to be a multiple of `kFunctionLines`: 20000 / 25 makes 800 functions, and a remainder would
// be dropped while the rates still counted its lines.
constexpr int kLineCount = 20000;

// One function of kFunctionLines lines; `n` makes its name unique.
constexpr int kFunctionLines = 25;
// The text must come to exactly `kFunctionLines` lines, because the line rates are computed from
// the constants and not counted from the text.
std::string FunctionText(int n) {
  const std::string name = "Check" + std::to_string(n);
  return "Int " + name + "(Int amount, String box)\n"
         "{\n"
         "    Int total = 0;\n"
         "    String label = \"Box \" + box + \": \";\n"
         "    Int i = 0;\n"
         "    while (i < amount && total <= 100000)\n"
         "    {\n"
         "        total += i * 2 + (amount - i) % 7;\n"
         "        i++;\n"
         "    }\n"
         "    if (total > 500 || ItemInList(amount, 1, 2, 3))\n"
         "        label += \"large\";\n"
         "    else\n"
         "        label = label + \"small\" + CRLF;\n"
         "    switch amount\n"
         "    {\n"
         "        case 0: total = -1;\n"
         "        case 1 to 9, 20: { total = total * 3; }\n"
         "        default: total -= StrLen(label);\n"
         "    }\n"
         "    switch box { case \"SA100\": total++; default: total--; }\n"
         "    // a comment line, as scripts have many\n"
         "    if (StrIsEqual(label, box)) return 0;\n"
         "    return total;\n"
         "}\n";
}

// The same function in Lua, line for line.
std::string LuaFunctionText(int n) {
  // Lua has no switch, so the cases become an if chain, and "1 to 9, 20" becomes a range test or
  // an equality. The `do` on its own line and the empty last line bring the count to the same 25.
  return "function Check" + std::to_string(n) + "(amount, box)\n"
         "    local total = 0\n"
         "    local label = \"Box \" .. box .. \": \"\n"
         "    local i = 0\n"
         "    while i < amount and total <= 100000\n"
         "    do\n"
         "        total = total + i * 2 + (amount - i) % 7\n"
         "        i = i + 1\n"
         "    end\n"
         "    if total > 500 or ItemInList(amount, 1, 2, 3) then\n"
         "        label = label .. \"large\"\n"
         "    else\n"
         "        label = label .. \"small\" .. CRLF\n"
         "    end\n"
         "    if amount == 0 then\n"
         "        total = -1\n"
         "    elseif (amount >= 1 and amount <= 9) or amount == 20 then\n"
         "        total = total * 3\n"
         "    else total = total - StrLen(label) end\n"
         "    if box == \"SA100\" then total = total + 1 else total = total - 1 end\n"
         "    -- a comment line, as scripts have many\n"
         "    if StrIsEqual(label, box) then return 0 end\n"
         "    return total\n"
         "end\n"
         "\n";
}

// Both languages go through this loop, so their texts hold the same number of functions, Check0 to
// Check799.
std::string Generate(std::string (*function)(int)) {
  std::string text;
  for (int n = 0; n < kLineCount / kFunctionLines; ++n) text += function(n);
  return text;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both texts, the Lua state and the scriptor are made before the loop, so only compiling is timed.
// The two compilers take turns within each iteration, which exposes them to the same changes in
// machine load.
void BM_CompileScript(benchmark::State& state) {
  const std::string text = Generate(FunctionText);
  const std::string luaText = Generate(LuaFunctionText);
  // The deleter closes the state on every way out, including the breaks.
  const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
  Tolk::CScriptor scriptor(0);
  double scriptSeconds = 0;
  double luaSeconds = 0;
  for (auto _ : state) {
    // The clock is read right around each compiler call. The checks, and the release of the
    // program at the end of the iteration, stay out of both sums.
    Clock::time_point start = Clock::now();
    const std::unique_ptr<Tolk::CProgram> program = scriptor.Compile(text.c_str(), false);
    scriptSeconds += SecondsSince(start);
    if (!program) {
      state.SkipWithError(scriptor.GetError(nullptr, nullptr));
      break;
    }
    benchmark::DoNotOptimize(program->code.data());
    start = Clock::now();
    // This only compiles the chunk and never runs it, so functions such as ItemInList needn't
    // exist in the state. It leaves one value on the stack, either the compiled chunk or an error
    // message.
    const int loaded = luaL_loadbuffer(lua.get(), luaText.data(), luaText.size(), "checks");
    luaSeconds += SecondsSince(start);
    if (loaded != LUA_OK) {
      state.SkipWithError(lua_tostring(lua.get(), -1));
      break;
    }
    // Without this the stack would grow by one chunk per iteration. The popped chunk becomes
    // garbage, and collecting it may fall into a later load's time.
    lua_pop(lua.get(), 1);
  }
  // Each iteration compiles the whole text once, so 10 iterations make 200,000 lines; in half a
  // second that is 400,000 lines per second.
  const double lines = static_cast<double>(kLineCount) * static_cast<double>(state.iterations());
  state.counters["lines_per_second"] = lines / scriptSeconds;
  state.counters["lua_lines_per_second"] = lines / luaSeconds;
  // Below 1 the script compiler is the faster of the two; at 2 it takes twice as long as Lua.
  state.counters["script/lua"] = scriptSeconds / luaSeconds;
}
// The time in the printed table covers both compilers together, so the counters are the figures to
// compare.
BENCHMARK(BM_CompileScript)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return CloseStandardOutput("script_compile_bench", 0);
}
