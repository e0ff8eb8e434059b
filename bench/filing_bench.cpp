// Times the filing road on a return with every form present: converting it into a
// GovTalk message in this process (the online filing component through COM, with the
// control files it ships, asking the program's frame for every box), and the whole
// IRmark run of the real program as a process. The storage engine and the component
// are registered by regsvr in a temporary registry, as an installer registers them.

#include "app/filing/consumer_return.h"
#include "app/filing/ir_mark_store.h"
#include "app/filing/xml_converter_client.h"
#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "platform/com/runtime.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

void Register(const std::string& library) {
  const ProcessResult result = RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(library));
  if (result.exitCode != 0) throw std::runtime_error(result.output);
}

// The registered servers, the consumer product's key, a scratch folder, and the
// program's frame holding the full return read through the storage engine.
class FilingWorld {
 public:
  FilingWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "filing-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("temporary folder");
    folder_ = pattern;
    if (FAILED(CoInitialize(nullptr))) throw std::runtime_error("CoInitialize");
    Register(OSTREL_LIBRARY);
    Register(SKEINER_LIBRARY);
    HKEY product = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, filing::kConsumerProductKey, &product) != ERROR_SUCCESS) {
      throw std::runtime_error("consumer product key");
    }
    RegCloseKey(product);

    CBrelConverterView* view = OpenHiddenRecordView(app_);
    if (view == nullptr) throw std::runtime_error("the program's frame was not made");
    if (filing::ReadConsumerReturn(*view, CONSUMER_FULL_RETURN) != filing::ReadOutcome::Read) {
      throw std::runtime_error("the full return was not read");
    }
  }
  ~FilingWorld() {
    app_.CloseAllDocuments();
    UnregisterClassA(kMainWindowClass, nullptr);
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  FilingWorld(const FilingWorld&) = delete;
  FilingWorld& operator=(const FilingWorld&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::string& RegistryFolder() const { return registry_.Folder(); }

 private:
  TempRegistry registry_;
  std::string folder_;
  FrameApp app_;
};

void ConvertFullReturn(benchmark::State& state, const FilingWorld& world) {
  ComPtr<_XMLConverter> converter;
  if (FAILED(filing::CreateXMLConverter(converter))) {
    state.SkipWithError("the component was not created");
    return;
  }
  VariantHolder target(world.Folder() + "/message.xml");
  SHORT result = -1;
  for (auto _ : state) {
    if (FAILED(converter->ConvertQxToXML(target, &result)) || result != kConversionWritten) {
      state.SkipWithError("the conversion failed");
      break;
    }
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(world.Folder() + "/message.xml"));
}

void IRMarkRun(benchmark::State& state, const FilingWorld& world) {
  // The program reads the registry files that this process wrote; neither keeps them open.
  const std::string command =
      "LOMUX_REGISTRY_DIR=" + Quoted(world.RegistryFolder()) +
      " LOMUX_PRESENTER=headless QT_QPA_PLATFORM=offscreen TMPDIR=" + Quoted(world.Folder()) +
      " " + Quoted(FENDRAKE_LOMUX) + " " + Quoted(std::string("LOMUX=") + CONSUMER_FULL_RETURN) +
      " IRMARK";
  for (auto _ : state) {
    RegistryReset();
    const ProcessResult run = RunCommand(command);
    if (run.exitCode != 0 || run.output.find("message-box") != std::string::npos) {
      state.SkipWithError(run.output.c_str());
      break;
    }
  }
  RegistryReset();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const FilingWorld world;
  benchmark::RegisterBenchmark("BM_ConvertFullReturn", [&world](benchmark::State& state) {
    ConvertFullReturn(state, world);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_IRMarkRunOfFullReturn", [&world](benchmark::State& state) {
    IRMarkRun(state, world);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
