// Times the round trip of a box query as the online filing component makes it: find
// the program's window, send WM_APP with the key in a 1024-byte buffer, read the
// answer back. The frame and its record view are the program's own, holding a Return
// data in which every SA100 box has a value.

#include "app/answers/form_tables.h"
#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "bench/full_return.h"
#include "platform/files/standard_output.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>

namespace {

// The program's main frame with its record view, made once for the whole run; the
// benchmarks find it by class and title as the filing component does.
class FilingWindow {
 public:
  FilingWindow() {
    CBrelConverterView* view = OpenHiddenRecordView(app_);
    if (view == nullptr) throw std::runtime_error("the program's frame was not made");
    FillEveryBox(*view, answers::Sa100Boxes());
  }
  ~FilingWindow() {
    app_.CloseAllDocuments();
    UnregisterClassA(kMainWindowClass, nullptr);
  }

 private:
  TempRegistry registry_;
  FrameApp app_;
};

void BM_Sa100BoxQueries(benchmark::State& state) {
  std::vector<std::string> keys;
  for (const std::string& box : EveryBoxId(answers::Sa100Boxes())) keys.push_back("SA100|" + box);
  char buffer[1024];
  std::size_t answered = 0;
  for (auto _ : state) {
    HWND frame = FindWindowA(kMainWindowClass, kApplicationTitle);
    for (const std::string& key : keys) {
      std::memcpy(buffer, key.c_str(), key.size() + 1);
      answered += static_cast<std::size_t>(
          SendMessageA(frame, WM_APP, 0, reinterpret_cast<LPARAM>(buffer)) > 0);
    }
    benchmark::DoNotOptimize(buffer);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
  state.counters["keys"] = static_cast<double>(keys.size());
  state.counters["answered"] =
      benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Sa100BoxQueries);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const FilingWindow window;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return CloseStandardOutput("box_query_bench", 0);
}
