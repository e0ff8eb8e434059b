// Times the reading half of the consumer road: walking a return file through the
// storage engine and mapping every field into the Return data. The return is made
// from the mapping's own rule tables, so that it grows with them: every node that has
// rules, kReturnRows times over, each holding one of every field its rules name, so
// that every table the mapping opens rows in ends full. It is written once per run to
// a temporary folder and opened through the engine registered in a temporary registry,
// as the program finds it.

#include "app/consumer/consumer_rules.h"
#include "app/consumer/document_walk.h"
#include "app/consumer/store_file.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/runtime.h"
#include "platform/files/standard_output.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace {

using consumer::Convert;
using consumer::FieldRule;
using consumer::Opening;

struct FieldValue {
  const char* type;
  const char* text;
};

// The first rule that reads the value picks its type. Fields whose rules only store
// fixed values, warn or call code get a whole number, 2, which passes the tests for
// "yes" and for "not zero".
FieldValue ValueFor(std::span<const FieldRule> rules, LONG field) {
  for (const FieldRule& rule : rules) {
    if (rule.field != field) continue;
    switch (rule.convert) {
      case Convert::Money:
      case Convert::NegatedMoney:
        return {"real", "1234.56"};
      case Convert::Text:
      case Convert::TrimmedText:
      case Convert::FirstCharacters:
      case Convert::Number:
        return {"text", "12 Sample Text/A-1 "};
      case Convert::Date:
      case Convert::DateIfSet:
        return {"date", "1999-09-30"};
      default:
        break;
    }
  }
  return {"whole", "2"};
}

struct GeneratedReturn {
  std::string xml;  // the .qvz file's text
  long fields = 0;
};

// Every node stands straight under the root. A group that fills the row of the node
// above it (an employment's benefits) then fills the last row opened, at the same cost.
GeneratedReturn GenerateFullReturn() {
  GeneratedReturn generated;
  generated.xml = R"(<qvz version="1"><node id="1">)";
  for (const consumer::RuleTable& table : consumer::ConsumerRuleTables()) {
    for (const consumer::NodeRules& node : table) {
      std::string instance = "<node id=\"" + std::to_string(node.node) + "\">";
      std::set<LONG> written;
      for (const FieldRule& rule : node.rules) {
        // The identifiers below 0 stand for several fields, not for one.
        if (rule.field < 0 || !written.insert(rule.field).second) continue;
        const FieldValue value = ValueFor(node.rules, rule.field);
        instance += "<field id=\"" + std::to_string(rule.field) + "\" type=\"" + value.type +
                    "\">" + value.text + "</field>";
      }
      instance += "</node>";
      for (int copy = 0; copy < kReturnRows; ++copy) generated.xml += instance;
      generated.fields += static_cast<long>(written.size()) * kReturnRows;
    }
  }
  generated.xml += "</node></qvz>";
  return generated;
}

// Holds when every table that the rules open rows in holds kReturnRows rows.
bool EveryTableFull(const ReturnData& data) {
  for (const consumer::RuleTable& table : consumer::ConsumerRuleTables()) {
    for (const consumer::NodeRules& node : table) {
      for (const FieldRule& rule : node.rules) {
        if (rule.place == nullptr) continue;
        const Opening opening = rule.place->opening;
        if ((opening == Opening::Current || opening == Opening::New) &&
            data.*rule.place->count != kReturnRows) {
          return false;
        }
      }
    }
  }
  return true;
}

// The generated return, written to a temporary folder and opened through the storage
// engine, which regsvr registers in a temporary registry.
class OpenedReturn {
 public:
  OpenedReturn() : generated_(GenerateFullReturn()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvz-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("temporary folder");
    folder_ = pattern;
    const std::string path = folder_ + "/full_return.qvz";
    std::ofstream(path, std::ios::binary) << generated_.xml;

    const ProcessResult registered =
        RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(OSTREL_LIBRARY));
    if (registered.exitCode != 0) throw std::runtime_error(registered.output);
    if (FAILED(CoInitialize(nullptr))) throw std::runtime_error("CoInitialize");
    ComPtr<IOstrelStore> store;
    if (FAILED(CreateStorageEngine(store.Out())) ||
        FAILED(OpenStoreFile(BstrFromAnsi(path).Get(), kOstrelOpenRead, document_.Out(), nullptr,
                             store.Get())) ||
        FAILED(GetRootNode(document_.Get(), root_.Out()))) {
      throw std::runtime_error("the storage engine did not open " + path);
    }
  }
  ~OpenedReturn() {
    root_.Reset();
    document_.Reset();
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OpenedReturn(const OpenedReturn&) = delete;
  OpenedReturn& operator=(const OpenedReturn&) = delete;

  IOstrelCollection* Root() const { return root_.Get(); }
  long Fields() const { return generated_.fields; }

 private:
  TempRegistry registry_;
  GeneratedReturn generated_;
  std::string folder_;
  ComPtr<IOstrelDocument> document_;
  ComPtr<IOstrelCollection> root_;
};

void WalkAndMapFullReturn(benchmark::State& state, const OpenedReturn& file) {
  auto data = std::make_unique<ReturnData>();
  std::ostream discarded(nullptr);  // with no buffer every warning is dropped
  consumer::FieldMapping mapping(*data, discarded);
  for (auto _ : state) {
    // The filing road clears the Return data before each walk; that is not timed.
    state.PauseTiming();
    data->ClearReturnData();
    state.ResumeTiming();
    int rowFlag = 0;
    consumer::WalkDocumentFields(mapping, file.Root(), 0, rowFlag);
  }
  if (!EveryTableFull(*data)) state.SkipWithError("a table the rules fill is not full");
  state.counters["fields"] = benchmark::Counter(
      static_cast<double>(file.Fields()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const OpenedReturn file;
  benchmark::RegisterBenchmark("BM_WalkAndMapFullReturn", [&file](benchmark::State& state) {
    WalkAndMapFullReturn(state, file);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return CloseStandardOutput("consumer_walk_bench", 0);
}
