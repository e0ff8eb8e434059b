// Every saved input of every fuzz target, run through its entry function without
// libFuzzer: the seed corpora and the inputs that once made a target fail.
#include "fuzz/fuzz_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Target {
  // Serves both as the folder name under "corpus" and "crashes" and as the test's name, so it must
  // be unique and hold only letters, digits and underscores.
  const char* name;
  int (*entry)(const std::uint8_t* data, std::size_t size);
};

// An entry function is replayed only if it has a row here, and a new row needs at least one saved
// input, or its test fails.
const Target kTargets[] = {
    {"qvz_reader", &FuzzQvzReader},
    {"gateway_answer", &FuzzGatewayAnswer},
    {"control_file", &FuzzControlFile},
    {"ir_mark_boxes", &FuzzIrMarkBoxes},
    {"command_line", &FuzzCommandLine},
    {"collection_text", &FuzzCollectionText},
    {"forms_data", &FuzzFormsData},
    {"template", &FuzzTemplate},
    {"script_compiler", &FuzzScriptCompiler},
    {"stored_program", &FuzzStoredProgram},
    {"filing_text", &FuzzFilingText},
    {"consumer_fields", &FuzzConsumerFields},
    {"registry", &FuzzRegistry},
    {"module_version", &FuzzModuleVersion},
    {"form_set", &FuzzFormSet},
    {"metafile_player", &FuzzMetaFilePlayer},
    {"protax_import", &FuzzProTaxImport},
    {"sol6_import", &FuzzSol6Import},
    {"csm_import", &FuzzCsmImport},
};

// Looks in both folders and skips one that does not exist, so a target without past failures needs
// no empty "crashes" folder. Subfolders are not entered.
std::vector<std::filesystem::path> SavedInputs(const std::string& target) {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"corpus", "crashes"}) {
    const std::filesystem::path path = std::filesystem::path(LOMUX_FUZZ_DIR) / folder / target;
    if (!std::filesystem::is_directory(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  return files;
}

class Replay : public testing::TestWithParam<Target> {};

TEST_P(Replay, EverySavedInputRunsCleanly) {
  const std::vector<std::filesystem::path> files = SavedInputs(GetParam().name);
  // With no files the loop below would check nothing and the test would pass, so an empty list is
  // itself a failure.
  EXPECT_FALSE(files.empty()) << "no seed corpus for " << GetParam().name;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The 0 shows only that the call came back. Targets such as FuzzFormSet answer a broken rule
    // with abort, which ends the whole test program.
    EXPECT_EQ(GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
