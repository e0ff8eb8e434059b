// Opening and saving a large form set: the main return and every supplementary form,
// each many times over, with repeating boxes of many instances, in the binary and the
// XML encoding. Each open and save is set beside a read or a write of the same
// forms-data file alone, so the printed ratios show what laying the records onto their
// templates costs.

#include "bench/described_template.h"
#include "bench/ratio_reporter.h"
#include "formcontent/form_set_document.h"
#include "platform/files/replace_file.h"
#include "platform/win/headless_presenter.h"
#include "platform/xml/xml_document.h"
#include "util/file_contents.h"
#include "util/tests/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// Template short names; SA104S records are opened on the SA104F template.
const char* const kForms[] = {"SA100",  "SA101", "SA101M", "SA102", "SA103",  "SA103L",
                              "SA104F", "SA105", "SA106",  "SA107", "SA108",  "SA109",
                              "SA800",  "SA800P", "SA800TP", "SA801", "SA802", "SA803",
                              "SA804"};
constexpr int kPlainBoxes = 150;
constexpr int kRepeatingBoxes = 10;
constexpr int kSupplementaryInstances = 8;
constexpr int kBoxInstances = 20;

// Box IDs: plain boxes from 1, a date at 1001-1003, a yes/no pair at 1004-1005, and
// repeating boxes from 2001.
std::string Description(const std::string& form) {
  std::string text = "<template><properties name='" + form + "04'/><page name='1'>";
  int top = 0;
  const auto box = [&](int id, const std::string& irId, int validation, int instance) {
    text += "<box left='1500' top='" + std::to_string(top) + "' right='1900' bottom='" +
            std::to_string(top + 10) + "' id='" + std::to_string(id) + "' instance='" +
            std::to_string(instance) + "' validation='" + std::to_string(validation) +
            "'><irid>" + irId + "</irid></box>";
    top += 12;
  };
  for (int i = 1; i <= kPlainBoxes; ++i) box(i, std::to_string(i), 3, 0);
  box(1001, "D{DD}", 0, 0);
  box(1002, "D{MM}", 0, 0);
  box(1003, "D{YY}", 0, 0);
  box(1004, "Q{Y}", 6, 0);
  box(1005, "Q{N}", 6, 0);
  for (int i = 0; i < kRepeatingBoxes; ++i) box(2001 + i, "R" + std::to_string(i), 3, 1);
  return text + "</page></template>";
}

std::unique_ptr<CFormRecord> Record(const std::string& form) {
  auto record = std::make_unique<CFormRecord>();
  record->formCode = form;
  record->templateName = form + "04.qvf";
  for (int i = 1; i <= kPlainBoxes; ++i) record->SetFieldValue(i, 0, "value " + std::to_string(i));
  record->SetFieldValue(1001, 0, "5");
  record->SetFieldValue(1002, 0, "4");
  record->SetFieldValue(1003, 0, "03");
  record->SetFieldValue(1004, 0, "X");
  for (int i = 0; i < kRepeatingBoxes; ++i) {
    for (int instance = 1; instance <= kBoxInstances; ++instance) {
      record->SetFieldValue(2001 + i, instance, "row " + std::to_string(instance));
    }
  }
  return record;
}

// The forms folder and the set, written once in each encoding.
class Fixture {
 public:
  Fixture() {
    std::filesystem::create_directory(Forms());
    CFormsData set;
    for (const char* form : kForms) {
      SaveDescribedTemplate(Description(form), Forms() + "/" + form + "04.qvf");
      const int instances = std::string(form) == "SA100" ? 1 : kSupplementaryInstances;
      for (int i = 0; i < instances; ++i) set.forms.push_back(Record(form));
    }
    for (const char* extension : {".qvd", ".xml"}) {
      CArchive archive(File(extension));
      set.Serialize(archive);
      Gantry::internal::ReplaceFileContents(File(extension).c_str(), archive.Stored());
    }
  }

  std::string Forms() const { return folder_ / "forms"; }
  std::string File(const std::string& extension) const { return folder_ / ("set" + extension); }
  std::string SavedFile(const std::string& extension) const {
    return folder_ / ("saved" + extension);
  }

 private:
  TempFolder folder_;
};

const Fixture* fixture = nullptr;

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
  for (auto _ : state) {
    CFormSetDocument document(fixture->Forms(), fixture->Forms());
    bool mainFound = false;
    std::string mainCode;
    if (!document.Load(path, mainFound, mainCode)) state.SkipWithError(document.GetErrorText().c_str());
  }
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
BENCHMARK(BM_WriteFormsData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A damaged template would show a message box: it goes to standard error.
  HeadlessPresenter presenter({}, std::cerr);
  SetPresenter(&presenter);
  const Fixture made;
  fixture = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_Open/0", "BM_ReadFormsData/0");
  reporter.PrintRatio("BM_Open/1", "BM_ReadFormsData/1");
  reporter.PrintRatio("BM_Save/0", "BM_WriteFormsData/0");
  reporter.PrintRatio("BM_Save/1", "BM_WriteFormsData/1");
  reporter.PrintRatio("BM_Open/1", "BM_Open/0");
  reporter.PrintRatio("BM_Save/1", "BM_Save/0");
  benchmark::Shutdown();
  SetPresenter(nullptr);
  return 0;
}
