// The real program, started as a user or Fendrake would start it, with message boxes
// written to standard error by the headless presenter.

#include "platform/registry/registry.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kUseTheInterview[] =
    "text=\"To file your tax return using the internet, choose the appropriate option in "
    "the Fendrake interview.\"";

ProcessResult RunProgram(const TempRegistry& registry, const std::string& arguments) {
  return RunCommand("LOMUX_REGISTRY_DIR=" + Quoted(registry.Folder()) +
                    " LOMUX_PRESENTER=headless QT_QPA_PLATFORM=offscreen " +
                    Quoted(FENDRAKE_LOMUX) + " " + arguments);
}

std::string ClassesRootText(const char* path) {
  RegistryReset();
  char text[512] = {};
  LONG size = sizeof text;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, path, text, &size) != ERROR_SUCCESS) return "<none>";
  return text;
}

}  // namespace

// An IRmark-only run that stores no mark fails, so that its caller knows there is none.
TEST(Program, WithoutAReturnFileSaysToUseTheInterviewAndEnds) {
  const struct {
    const char* arguments;
    int exitCode;
  } kCases[] = {{"", 0},       {"/Automation", 0}, {"-Embedding", 0},        {"IRMARK", 1},
                {"URL=https://x/y", 0}, {"lomux=", 0}, {"Lomux=/tmp/a.qvz", 0}};
  for (const auto& [arguments, exitCode] : kCases) {
    TempRegistry registry;
    const ProcessResult result = RunProgram(registry, arguments);
    EXPECT_EQ(result.exitCode, exitCode) << arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(kUseTheInterview), std::string::npos)
        << arguments << "\n" << result.output;
    EXPECT_NE(result.output.find("caption=\"Fendrake Lomux\""), std::string::npos) << arguments;
  }
}

TEST(Program, RegistersItsAutomationClassAtEveryStart) {
  TempRegistry registry;
  constexpr char kClass[] = "CLSID\\{2798C623-42AC-11D4-A237-00C04F79B6EC}";
  for (int start = 0; start < 2; ++start) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Kelvo.Document");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kClass);
    ASSERT_EQ(RunProgram(registry, "").exitCode, 0);
    EXPECT_EQ(ClassesRootText("Kelvo.Document\\CLSID"),
              "{2798C623-42AC-11D4-A237-00C04F79B6EC}");
    EXPECT_EQ(ClassesRootText((std::string(kClass) + "\\ProgID").c_str()), "Kelvo.Document");
    EXPECT_NE(ClassesRootText((std::string(kClass) + "\\LocalServer32").c_str())
                  .find("FendrakeLomux /Automation"),
              std::string::npos);
  }
}

// The class library takes a word that is no keyword and no switch for a document to
// open; the program cannot open one, says so and ends.
TEST(Program, AnExtraWordIsADocumentItCannotOpen) {
  TempRegistry registry;
  const ProcessResult result = RunProgram(registry, "\"LOMUX=/tmp/none.qvz\" extra");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("text=\"extra\\nThis document cannot be opened.\""),
            std::string::npos)
      << result.output;
}
