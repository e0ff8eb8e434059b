// The two roads of a full return into a GovTalk message, in one run: the online filing
// component converting a forms-data return through FormContent (every box of every
// form of an individual's return filled, three trades, repeating boxes three times
// over), beside the same component converting the consumer's full return from the
// program's frame in this process. Both go through COM with the control files the
// component ships; the printed ratio is the forms-data road's time over the other's.

#include "app/filing/consumer_return.h"
#include "app/filing/ir_mark_store.h"
#include "app/filing/xml_converter_client.h"
#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "bench/ratio_reporter.h"
#include "formcontent/forms_data.h"
#include "platform/com/runtime.h"
#include "platform/files/standard_output.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"
#include "util/tests/temp_folder.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kTrades = 3;
constexpr int kBoxInstances = 3;

// A non-zero exit becomes an exception that carries the command's own output, so a library that
// can't be registered stops the program before anything is timed.
void Register(const std::string& library) {
  const ProcessResult result = RunCommand(Quoted(LOMUX_REGSVR) + " " + Quoted(library));
  if (result.exitCode != 0) throw std::runtime_error(result.output);
}

// One record of the template described at `description`: a value in every box, ticks
// ticked, each repeating box at every instance.
std::unique_ptr<CFormRecord> FullRecord(const std::filesystem::path& description) {
  // pugixml reads an absent attribute as 0 or as empty text, so a box that leaves out `validation`
  // or `instance` still takes a definite path below.
  pugi::xml_document document;
  if (!document.load_file(description.c_str())) throw std::runtime_error(description.string());
  const pugi::xml_node form = document.child("template");
  auto record = std::make_unique<CFormRecord>();
  const std::string shortName = form.child("properties").attribute("name").value();
  // The last two characters of the name are cut off: "SA10304" gives the form code "SA103".
  record->formCode = shortName.substr(0, shortName.size() - 2);
  record->templateName = description.stem().string() + ".qvf";
  for (const pugi::xpath_node& node : form.select_nodes(".//box")) {
    const pugi::xml_node box = node.node();
    const unsigned id = box.attribute("id").as_uint();
    const std::string irId = box.child_value("irid");
    // The tick test comes first, so a box with validation 6 gets "X" whatever its irid. After it,
    // irid 900 gets ten digits and every other box an amount.
    const std::string value = box.attribute("validation").as_int() == 6 ? "X"
                              : irId == "900"                           ? "1234567890"
                                                                        : "1234.56";
    // A box with instance 0 holds one value, stored under instance 0. In any other box the
    // attribute only marks repetition: its number isn't used, and values go to instances 1, 2 and
    // 3.
    if (box.attribute("instance").as_int() == 0) {
      record->SetFieldValue(id, 0, value);
    } else {
      for (unsigned instance = 1; instance <= kBoxInstances; ++instance) {
        record->SetFieldValue(id, instance, value);
      }
    }
  }
  return record;
}

// Holds what both roads need for the whole run: COM, the registered libraries, the forms-data file
// and the frame's view with the consumer's return loaded. All of it is prepared once in the
// constructor, so none of this work falls into the timings.
class RoadsWorld {
 public:
  // The members are built before this body runs, so the temporary registry and folder already
  // exist when the libraries are registered and the file is saved. Any step that fails throws, and
  // no benchmark starts on a half-made world.
  RoadsWorld() {
    if (FAILED(CoInitialize(nullptr))) throw std::runtime_error("CoInitialize");
    Register(OSTREL_LIBRARY);
    Register(SKEINER_LIBRARY);
    Register(CALYX_LIBRARY);
    HKEY product = nullptr;
    // The key is only created and closed again; no value is written under it.
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, filing::kConsumerProductKey, &product) != ERROR_SUCCESS) {
      throw std::runtime_error("consumer product key");
    }
    RegCloseKey(product);
    CFormsData set;
    for (const auto& entry : std::filesystem::directory_iterator(PERSON_FORM_DESCRIPTIONS)) {
      const bool trade = entry.path().stem() == "sa103";
      // The description with the stem "sa103" yields three records and every other one yields one.
      // The comparison is case-sensitive, so a file renamed to "SA103" would count once.
      for (int copy = 0; copy < (trade ? kTrades : 1); ++copy) {
        set.forms.push_back(FullRecord(entry.path()));
      }
    }
    set.SaveXMLFile(FormsData());
    view_ = OpenHiddenRecordView(app_);
    if (view_ == nullptr) throw std::runtime_error("the program's frame was not made");
    // The return is read into the view here, once. The consumer benchmark passes no source to the
    // component, so it depends on this view staying open with its data.
    if (filing::ReadConsumerReturn(*view_, CONSUMER_FULL_RETURN) != filing::ReadOutcome::Read) {
      throw std::runtime_error("the consumer's full return was not read");
    }
  }
  // Documents are closed and the window class is unregistered while COM is still initialised. The
  // members go only after this body, in reverse order: the frame, then the folder, then the
  // registry.
  ~RoadsWorld() {
    app_.CloseAllDocuments();
    UnregisterClassA(kMainWindowClass, nullptr);
    CoUninitialize();
  }
  // A copy would run the destructor's CoUninitialize a second time for a single CoInitialize.
  RoadsWorld(const RoadsWorld&) = delete;
  RoadsWorld& operator=(const RoadsWorld&) = delete;

  std::string FormsData() const { return folder_.Path() + "/full_return.qvx"; }
  std::string Message() const { return folder_.Path() + "/message.xml"; }

 private:
  TempRegistry registry_;
  TempFolder folder_;
  FrameApp app_;
  // Set by OpenHiddenRecordView from `app_` and never deleted here.
  CBrelConverterView* view_ = nullptr;
};

const RoadsWorld* world = nullptr;

// On failure the benchmark is marked as skipped with an error; callers test the pointer and return
// before their timing loop.
ComPtr<_XMLConverter> Converter(benchmark::State& state) {
  ComPtr<_XMLConverter> converter;
  if (FAILED(filing::CreateXMLConverter(converter))) state.SkipWithError("no component");
  return converter;
}

void BM_ConvertFormsDataFullReturn(benchmark::State& state) {
  const ComPtr<_XMLConverter> converter = Converter(state);
  if (!converter) return;
  VariantHolder source(world->FormsData());
  VariantHolder target(world->Message());
  VariantHolder debug{std::string_view()};
  for (auto _ : state) {
    // These arguments go by address, so they are made anew for each call and no iteration sees
    // what an earlier one left in them. Their small cost is part of the measured time.
    BstrHolder formsFolder = BstrFromAnsi(PERSON_FORM_TEMPLATES);
    BSTR folder = formsFolder.Get();
    VARIANT_BOOL person = VARIANT_TRUE;
    VARIANT_BOOL forInterim = VARIANT_TRUE;
    SHORT result = -1;
    if (FAILED(converter->ConvertFFToXMLEx(source, target, &folder, &person, &forInterim, &debug,
                                           &result)) ||
        result != kConversionWritten) {
      state.SkipWithError("the forms-data conversion failed");
      break;
    }
  }
  // The size of the message the last iteration left. Both benchmarks write to the same path, so it
  // has to be read before the other one runs.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(world->Message()));
}

void BM_ConvertConsumerFullReturn(benchmark::State& state) {
  const ComPtr<_XMLConverter> converter = Converter(state);
  if (!converter) return;
  VariantHolder target(world->Message());
  for (auto _ : state) {
    SHORT result = -1;
    // Only the target is passed. The HRESULT tells whether the call worked and `result` whether a
    // message was written, so both are checked.
    if (FAILED(converter->ConvertQxToXML(target, &result)) || result != kConversionWritten) {
      state.SkipWithError("the consumer conversion failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(world->Message()));
}

BENCHMARK(BM_ConvertFormsDataFullReturn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertConsumerFullReturn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  // An existing setting is kept, so the run can be shown on a real display. It must be set before
  // the QApplication, which picks its platform plugin when constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Made before `world` is set and any benchmark runs, since both bodies use that pointer
  // unchecked. As a local of main it outlives them all.
  const RoadsWorld made;
  world = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names must match the registered functions exactly; if a filter left one of them out, no
  // ratio is printed.
  reporter.PrintRatio("BM_ConvertFormsDataFullReturn", "BM_ConvertConsumerFullReturn");
  benchmark::Shutdown();
  return CloseStandardOutput("forms_data_road_bench", 0);
}
