// Times the compiler on a generated script of 20,000 lines: functions with
// declarations, string joins, loops, conditions, switches and calls, the mix a
// validation script holds.

#include <benchmark/benchmark.h>

#include <string>

#include "script/scriptor.h"

namespace {

constexpr int kLineCount = 20000;

// One function of kFunctionLines lines; `n` makes its name unique.
constexpr int kFunctionLines = 25;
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

std::string GenerateScript() {
  std::string text;
  for (int n = 0; n < kLineCount / kFunctionLines; ++n) text += FunctionText(n);
  return text;
}

void BM_CompileScript(benchmark::State& state) {
  const std::string text = GenerateScript();
  Tolk::CScriptor scriptor(0);
  for (auto _ : state) {
    const std::unique_ptr<Tolk::CProgram> program = scriptor.Compile(text.c_str(), false);
    if (!program) {
      state.SkipWithError(scriptor.GetError(nullptr, nullptr));
      break;
    }
    benchmark::DoNotOptimize(program->code.data());
  }
  state.counters["lines_per_second"] = benchmark::Counter(
      static_cast<double>(kLineCount) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
