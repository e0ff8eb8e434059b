// Times the filing road on a return with every form present, each against a reference
// measured in the same run, turn about with it, so that a slow or busy machine slows
// both alike:
// - converting the return into a GovTalk message in this process (the online filing
//   component through COM, with the control files it ships, asking the program's frame
//   for every box), against parsing and saving that very message with pugixml, in memory;
//   the conversion writes its message file on a memory file system where there is one;
// - the whole IRmark run of the real program as a process, against a bare Qt Widgets
//   program that shows a minimised window of the same size, started the same way.
// The counter "ratio" is the median time of the first over the median time of its
// reference; "memory_ratio" compares the processes' peak resident memory. The same runs
// on returns with 1, 10 and 100 employments show how the cost grows with the return.
// The storage engine and the component are registered by regsvr in a temporary
// registry, as an installer registers them.

#include "app/filing/consumer_return.h"
#include "app/filing/ir_mark_store.h"
#include "app/filing/xml_converter_client.h"
#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "bench/process_run.h"
#include "platform/com/runtime.h"
#include "platform/files/standard_output.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kEmploymentCounts[] = {1, 10, 100};
// Enough runs of a whole process for a steady median on a busy machine.
constexpr int kProcessRuns = 15;
constexpr char kMemoryFiles[] = "/dev/shm";

void Register(const std::string& library) {
  const ProcessResult result = RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(library));
  if (result.exitCode != 0) throw std::runtime_error(result.output);
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The full return's description with its employments replaced by `count` copies of the
// fuller one (the last), written as a return file by the storage engine's tool.
std::string WriteReturnWithEmployments(const std::string& folder, int count) {
  const std::string text = ReadText(FULL_RETURN_TEXT);
  const std::string employment = "      node id=5844 name=Employment\n";
  const std::size_t first = text.find(employment);
  const std::size_t last = text.rfind(employment);
  const std::size_t end = text.find("      # Share schemes", last);
  if (first == std::string::npos || end == std::string::npos) {
    throw std::runtime_error("the full return's employments were not found");
  }
  std::string description = text.substr(0, first);
  for (int i = 0; i < count; ++i) description += text.substr(last, end - last);
  description += text.substr(end);
  const std::string stem = folder + "/employments-" + std::to_string(count);
  std::ofstream(stem + ".txt", std::ios::binary) << description;
  const ProcessResult written =
      RunCommand(Quoted(QVZ_TOOL) + " write " + Quoted(stem + ".txt") + " " +
                 Quoted(stem + ".qvz"));
  if (written.exitCode != 0) throw std::runtime_error(written.output);
  return stem + ".qvz";
}

// The registered servers, the consumer product's key, a scratch folder with the returns
// of several employments, and the program's frame to hold a return read through the
// storage engine.
class FilingWorld {
 public:
  FilingWorld() {
    folder_ = MakeFolderIn(std::filesystem::temp_directory_path());
    std::error_code noMemoryFiles;
    messageFolder_ = std::filesystem::is_directory(kMemoryFiles, noMemoryFiles)
                         ? MakeFolderIn(kMemoryFiles)
                         : folder_;
    if (FAILED(CoInitialize(nullptr))) throw std::runtime_error("CoInitialize");
    Register(OSTREL_LIBRARY);
    Register(SKEINER_LIBRARY);
    HKEY product = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, filing::kConsumerProductKey, &product) != ERROR_SUCCESS) {
      throw std::runtime_error("consumer product key");
    }
    RegCloseKey(product);
    for (int count : kEmploymentCounts) WriteReturnWithEmployments(folder_, count);

    view_ = OpenHiddenRecordView(app_);
    if (view_ == nullptr) throw std::runtime_error("the program's frame was not made");
  }
  ~FilingWorld() {
    app_.CloseAllDocuments();
    UnregisterClassA(kMainWindowClass, nullptr);
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    std::filesystem::remove_all(messageFolder_, ignored);
  }
  FilingWorld(const FilingWorld&) = delete;
  FilingWorld& operator=(const FilingWorld&) = delete;

  const std::string& Folder() const { return folder_; }
  // Where the conversion writes its message: in memory where the machine has a memory
  // file system, as the reference works in memory, so that neither waits for a disk
  // (a busy shared disk stretches the sync of the message tenfold).
  std::string MessagePath() const { return messageFolder_ + "/message.xml"; }
  std::string ReturnWithEmployments(int count) const {
    return folder_ + "/employments-" + std::to_string(count) + ".qvz";
  }

  // The program's frame holds the return at `path`.
  bool ReadReturn(const std::string& path) const {
    return filing::ReadConsumerReturn(*view_, path) == filing::ReadOutcome::Read;
  }

  // A program started as the filing program is started for its IRmark run. It reads the
  // registry files that this process wrote; neither keeps them open.
  std::string ProgramCommand(const std::string& program, const std::string& arguments) const {
    return "LOMUX_REGISTRY_DIR=" + Quoted(registry_.Folder()) +
           " LOMUX_PRESENTER=headless QT_QPA_PLATFORM=offscreen TMPDIR=" + Quoted(folder_) + " " +
           Quoted(program) + " " + arguments;
  }

 private:
  static std::string MakeFolderIn(const std::filesystem::path& parent) {
    std::string pattern = (parent / "filing-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("temporary folder");
    return pattern;
  }

  TempRegistry registry_;
  std::string folder_;
  std::string messageFolder_;
  FrameApp app_;
  CBrelConverterView* view_ = nullptr;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The processor time of this thread and of the child processes it has waited for: on
// a busy machine it counts only the work, where the time on the clock counts the wait
// for a processor too.
double ProcessorSeconds() {
  timespec thread{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return thread.tv_sec + thread.tv_nsec / 1e9 + seconds(children.ru_utime) +
         seconds(children.ru_stime);
}

// What one run took.
struct Cost {
  double clock;
  double processor;
};

// Runs `job` and measures it; nothing when it failed, having said why on the state.
std::optional<Cost> Measure(const std::function<bool()>& job) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double processorStart = ProcessorSeconds();
  if (!job()) return std::nullopt;
  return Cost{std::chrono::duration<double>(Clock::now() - start).count(),
              ProcessorSeconds() - processorStart};
}

// Runs `work` and `reference` turn about and times only `work` for the table. The
// counter "ratio" is the median clock time of `work` over that of `reference`;
// "cpu_ratio" the same for processor time.
void RunAgainst(benchmark::State& state, const std::function<bool()>& work,
                const std::function<bool()>& reference) {
  std::vector<double> clock[2];
  std::vector<double> processor[2];
  for (auto _ : state) {
    const std::optional<Cost> workCost = Measure(work);
    if (!workCost) break;
    const std::optional<Cost> referenceCost = Measure(reference);
    if (!referenceCost) break;
    for (const auto& [index, cost] : {std::pair{0, *workCost}, std::pair{1, *referenceCost}}) {
      clock[index].push_back(cost.clock);
      processor[index].push_back(cost.processor);
    }
    state.SetIterationTime(workCost->clock);
  }
  if (Median(clock[1]) > 0) state.counters["ratio"] = Median(clock[0]) / Median(clock[1]);
  if (Median(processor[1]) > 0) {
    state.counters["cpu_ratio"] = Median(processor[0]) / Median(processor[1]);
  }
}

class TextWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

// The least work the message can cost: parsing its text and saving it again, in memory.
bool ParseAndSave(benchmark::State& state, const std::string& message) {
  pugi::xml_document document;
  if (!document.load_buffer(message.data(), message.size())) {
    state.SkipWithError("the message was not parsed");
    return false;
  }
  TextWriter saved;
  document.save(saved, "", pugi::format_raw);
  benchmark::DoNotOptimize(saved.text);
  return !saved.text.empty();
}

void Convert(benchmark::State& state, const FilingWorld& world, const std::string& returnFile) {
  if (!world.ReadReturn(returnFile)) {
    state.SkipWithError("the return was not read");
    return;
  }
  ComPtr<_XMLConverter> converter;
  if (FAILED(filing::CreateXMLConverter(converter))) {
    state.SkipWithError("the component was not created");
    return;
  }
  const std::string message = world.MessagePath();
  VariantHolder target(message);
  const auto convert = [&] {
    SHORT result = -1;
    if (FAILED(converter->ConvertQxToXML(target, &result)) || result != kConversionWritten) {
      state.SkipWithError("the conversion failed");
      return false;
    }
    return true;
  };
  // The reference needs the message that the conversion writes.
  if (!convert()) return;
  const std::string written = ReadText(message);
  RunAgainst(state, convert, [&] { return ParseAndSave(state, written); });
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(message));
}

// Runs a program as a process; fails on a non-zero exit or a message box.
bool RunProgram(benchmark::State& state, const std::string& command, std::vector<double>& peaks) {
  RegistryReset();
  const MeasuredRun run = RunMeasured(command);
  if (run.exitCode != 0 || run.output.find("message-box") != std::string::npos) {
    state.SkipWithError(run.output.c_str());
    return false;
  }
  peaks.push_back(static_cast<double>(run.peakKiB));
  return true;
}

void IRMarkRun(benchmark::State& state, const FilingWorld& world, const std::string& returnFile) {
  const std::string irMarkRun =
      world.ProgramCommand(FENDRAKE_LOMUX, Quoted("LOMUX=" + returnFile) + " IRMARK");
  const std::string floorRun = world.ProgramCommand(FLOOR_PROGRAM, "");
  std::vector<double> peaks;
  std::vector<double> floorPeaks;
  RunAgainst(
      state, [&] { return RunProgram(state, irMarkRun, peaks); },
      [&] { return RunProgram(state, floorRun, floorPeaks); });
  RegistryReset();
  const double floorPeak = Median(floorPeaks);
  if (floorPeak > 0) {
    state.counters["peak_MiB"] = Median(peaks) / 1024;
    state.counters["memory_ratio"] = Median(peaks) / floorPeak;
  }
}

// The references alone, for the table.
void ParseAndSaveOnly(benchmark::State& state, const FilingWorld& world) {
  const std::string message = ReadText(world.MessagePath());
  for (auto _ : state) {
    if (!ParseAndSave(state, message)) break;
  }
}

void FloorProgramOnly(benchmark::State& state, const FilingWorld& world) {
  const std::string floorRun = world.ProgramCommand(FLOOR_PROGRAM, "");
  std::vector<double> peaks;
  for (auto _ : state) {
    if (!RunProgram(state, floorRun, peaks)) break;
  }
  RegistryReset();
  state.counters["peak_MiB"] = Median(peaks) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const FilingWorld world;
  const std::string fullReturn = CONSUMER_FULL_RETURN;
  benchmark::RegisterBenchmark("BM_ConvertFullReturn", [&](benchmark::State& state) {
    Convert(state, world, fullReturn);
  })->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ParseAndSaveMessage", [&](benchmark::State& state) {
    ParseAndSaveOnly(state, world);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_IRMarkRunOfFullReturn", [&](benchmark::State& state) {
    IRMarkRun(state, world, fullReturn);
  })->UseManualTime()->Iterations(kProcessRuns)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FloorProgramRun", [&](benchmark::State& state) {
    FloorProgramOnly(state, world);
  })->Iterations(kProcessRuns)->Unit(benchmark::kMillisecond);
  for (int count : kEmploymentCounts) {
    const std::string suffix = "/employments:" + std::to_string(count);
    benchmark::RegisterBenchmark(("BM_ConvertReturn" + suffix).c_str(),
                                 [&, count](benchmark::State& state) {
                                   Convert(state, world, world.ReturnWithEmployments(count));
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_IRMarkRun" + suffix).c_str(),
                                 [&, count](benchmark::State& state) {
                                   IRMarkRun(state, world, world.ReturnWithEmployments(count));
                                 })
        ->UseManualTime()
        ->Iterations(kProcessRuns)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return CloseStandardOutput("filing_bench", 0);
}
