// Loading form templates as the form-content component does: a data-only load of a
// 20-page template of 2,000 boxes, and a properties-only scan of a folder of 30
// templates, each beside a plain read of the same bytes. After the usual table it
// prints how many times longer each load takes than the read.

#include "bench/described_template.h"
#include "bench/ratio_reporter.h"
#include "forms/form_invisible.h"
#include "platform/files/standard_output.h"
#include "util/file_contents.h"
#include "util/tests/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 20;
constexpr int kBoxesPerPage = 100;
constexpr int kFolderTemplates = 30;

// A page of boxes in rows, each box with a caption, an IR ID and a script, as tax
// forms have them.
std::string Description(const std::string& name) {
  std::string text = "<template><properties name='" + name + "'/>";
  for (int page = 0; page < kPages; ++page) {
    text += "<page name='" + std::to_string(page + 1) + "'>";
    for (int box = 0; box < kBoxesPerPage; ++box) {
      const int id = page * kBoxesPerPage + box + 1;
      const std::string top = std::to_string(100 + box * 25);
      const std::string bottom = std::to_string(120 + box * 25);
      text += "<text left='100' top='" + top + "' right='1400' bottom='" + bottom + "'>Box " +
              std::to_string(id) + " caption</text>";
      text += "<box left='1500' top='" + top + "' right='1900' bottom='" + bottom + "' id='" +
              std::to_string(id) + "' validation='3'><irid>" + name + "." + std::to_string(id) +
              "</irid><script>if (Box(" + std::to_string(id) +
              ") &lt; 0) Error(\"negative\");</script></box>";
    }
    text += "</page>";
  }
  return text + "</template>";
}

// The templates, written once into a folder of their own.
class Templates {
 public:
  Templates() {
    for (int i = 0; i < kFolderTemplates; ++i) {
      const std::string path = folder_ / ("form" + std::to_string(i) + ".qvf");
      SaveDescribedTemplate(Description("SA" + std::to_string(100 + i)), path);
      paths_.push_back(path);
    }
  }

  const std::string& Large() const { return paths_.front(); }
  const std::vector<std::string>& Folder() const { return paths_; }

 private:
  TempFolder folder_;
  std::vector<std::string> paths_;
};

const Templates* templates = nullptr;

void BM_ReadLargeTemplateBytes(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Gantry::internal::ReadWholeFile(templates->Large().c_str()));
  }
}

void BM_DataOnlyLoad(benchmark::State& state) {
  for (auto _ : state) {
    CFormInvisible form(CFormInvisible::DataOnly);
    if (!form.LoadForm(templates->Large().c_str(), false)) state.SkipWithError("load failed");
    unsigned long cursor = 0;
    CFormInvisible::CBoxDetails details{};
    int boxes = 0;
    while (form.EnumBoxDetails(cursor, details)) ++boxes;
    if (boxes != kPages * kBoxesPerPage) state.SkipWithError("boxes missing");
  }
}

void BM_ReadFolderBytes(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : templates->Folder()) {
      benchmark::DoNotOptimize(Gantry::internal::ReadWholeFile(path.c_str()));
    }
  }
}

void BM_PropertiesScan(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : templates->Folder()) {
      CFormInvisible form(CFormInvisible::DataOnly);
      if (!form.LoadForm(path.c_str(), true)) state.SkipWithError("scan failed");
      DocProperties properties;
      form.GetDocumentProperties(properties);
      benchmark::DoNotOptimize(properties);
    }
  }
}

BENCHMARK(BM_ReadLargeTemplateBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataOnlyLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFolderBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PropertiesScan)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const Templates made;
  templates = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_DataOnlyLoad", "BM_ReadLargeTemplateBytes");
  reporter.PrintRatio("BM_PropertiesScan", "BM_ReadFolderBytes");
  benchmark::Shutdown();
  return CloseStandardOutput("template_load_bench", 0);
}
