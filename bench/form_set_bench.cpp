// Opening and saving a large form set: the main return and every supplementary form,
// each many times over, with repeating boxes of many instances, in the binary and the
// XML encoding. Each open and save is set beside a read or a write of the same
// forms-data file alone, so the printed ratios show what laying the records onto their
// templates costs. Beside them, sets of one small form repeated 1,000 and 5,000 times:
// opening grows with the file, so the larger must cost within six times the smaller.

#include "bench/generated_form_set.h"
#include "bench/ratio_reporter.h"
#include "formcontent/form_set_document.h"
#include "platform/files/replace_file.h"
#include "platform/files/standard_output.h"
#include "platform/win/headless_presenter.h"
#include "platform/xml/xml_document.h"
#include "util/file_contents.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Template short names; SA104S records are opened on the SA104F template.
const std::vector<std::string> kForms = {
    "SA100", "SA101", "SA101M", "SA102",   "SA103", "SA103L", "SA104F", "SA105", "SA106", "SA107",
    "SA108", "SA109", "SA800",  "SA800P", "SA800TP", "SA801", "SA802",  "SA803", "SA804"};

const GeneratedFormSet* fixture = nullptr;

// A main return and one small supplementary form many times over, by count.
constexpr int kFewerForms = 1000;
constexpr int kMoreForms = 5000;
const std::map<int, GeneratedFormSet>* repeatedForms = nullptr;

std::map<int, GeneratedFormSet> MakeRepeatedForms() {
  std::map<int, GeneratedFormSet> sets;
  for (const int count : {kFewerForms, kMoreForms}) {
    const FormSetShape shape{.plainBoxes = 5, .repeatingBoxes = 1, .boxInstances = 2,
                             .supplementaryInstances = count};
    sets.try_emplace(count, std::vector<std::string>{"SA100", "SA101"}, shape);
  }
  return sets;
}

void OpenOrFail(benchmark::State& state, const GeneratedFormSet& set, const std::string& path) {
  CFormSetDocument document(set.Forms(), set.Forms());
  bool mainFound = false;
  std::string mainCode;
  if (!document.Load(path, mainFound, mainCode)) state.SkipWithError(document.GetErrorText().c_str());
}

const char* Extension(const benchmark::State& state) { return state.range(0) ? ".xml" : ".qvd"; }

void BM_ReadFormsData(benchmark::State& state) {
  const std::string path = fixture->File(Extension(state));
  for (auto _ : state) {
    CFormsData data;
    CArchive archive(path, Gantry::internal::ReadWholeFile(path.c_str()));
    data.Serialize(archive);
    benchmark::DoNotOptimize(data.forms.size());
  }
}

void BM_Open(benchmark::State& state) {
  const std::string path = fixture->File(Extension(state));
  for (auto _ : state) OpenOrFail(state, *fixture, path);
}

// Argument 0: the form count; 1: binary or XML, as for the others.
void BM_OpenRepeatedForm(benchmark::State& state) {
  const GeneratedFormSet& set = repeatedForms->at(static_cast<int>(state.range(0)));
  const std::string path = set.File(state.range(1) ? ".xml" : ".qvd");
  for (auto _ : state) OpenOrFail(state, set, path);
}

void BM_WriteFormsData(benchmark::State& state) {
  const std::string path = fixture->File(Extension(state));
  CFormsData data;
  CArchive loading(path, Gantry::internal::ReadWholeFile(path.c_str()));
  data.Serialize(loading);
  const std::string target = fixture->SavedFile(Extension(state));
  for (auto _ : state) {
    CArchive archive(target);
    data.Serialize(archive);
    if (ReplaceFile(target, archive.Stored())) state.SkipWithError("write failed");
  }
}

void BM_Save(benchmark::State& state) {
  CFormSetDocument document(fixture->Forms(), fixture->Forms());
  bool mainFound = false;
  std::string mainCode;
  if (!document.Load(fixture->File(Extension(state)), mainFound, mainCode)) {
    state.SkipWithError(document.GetErrorText().c_str());
  }
  const std::string target = fixture->SavedFile(Extension(state));
  for (auto _ : state) {
    if (!document.Save(target)) state.SkipWithError(document.GetErrorText().c_str());
  }
}

// Argument 0: binary; 1: XML.
BENCHMARK(BM_ReadFormsData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRepeatedForm)
    ->ArgsProduct({{kFewerForms, kMoreForms}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFormsData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A damaged template would show a message box: it goes to standard error.
  HeadlessPresenter presenter({}, std::cerr);
  SetPresenter(&presenter);
  const GeneratedFormSet made(kForms);
  fixture = &made;
  const std::map<int, GeneratedFormSet> repeated = MakeRepeatedForms();
  repeatedForms = &repeated;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_Open/0", "BM_ReadFormsData/0");
  reporter.PrintRatio("BM_Open/1", "BM_ReadFormsData/1");
  reporter.PrintRatio("BM_Save/0", "BM_WriteFormsData/0");
  reporter.PrintRatio("BM_Save/1", "BM_WriteFormsData/1");
  reporter.PrintRatio("BM_Open/1", "BM_Open/0");
  reporter.PrintRatio("BM_Save/1", "BM_Save/0");
  for (const char* encoding : {"0", "1"}) {
    reporter.PrintRatio("BM_OpenRepeatedForm/" + std::to_string(kMoreForms) + "/" + encoding,
                        "BM_OpenRepeatedForm/" + std::to_string(kFewerForms) + "/" + encoding);
  }
  benchmark::Shutdown();
  SetPresenter(nullptr);
  return CloseStandardOutput("form_set_bench", 0);
}
