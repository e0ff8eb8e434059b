// form_filler_host started without a display says so, or gives its usage, and exits as
// the other tools do, where Qt would abort.

#include "platform/tests/run_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The program with an empty environment but for the sanitizers' settings.
ProcessResult RunWithoutDisplay(const std::string& arguments) {
  std::string command = "env -i";
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    const char* value = std::getenv(name);
    if (value != nullptr) command += std::string(" ") + name + "=" + Quoted(value);
  }
  return RunCommand(command + " " + Quoted(FORM_FILLER_HOST) + arguments);
}

TEST(FormFillerHostTest, WithoutADisplayItSaysSoAndExits) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* output;
  };
  const char* const kUsage = "usage: form_filler_host <template file>\n";
  const Case kCases[] = {
      {"", 2, kUsage},
      {" one.qvf two.qvf", 2, kUsage},
      {" form.qvf", 1, "form_filler_host: no display: set DISPLAY or QT_QPA_PLATFORM=offscreen\n"},
  };
  for (const Case& c : kCases) {
    const ProcessResult result = RunWithoutDisplay(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
    EXPECT_EQ(result.output, c.output) << c.arguments;
  }
}

}  // namespace
