/*
 * Sends texts through a shell command and checks that Quoted keeps each one a single, unchanged
 * argument.
 */
#include "platform/text/shell_word.h"

#include <gtest/gtest.h>

#include "platform/tests/run_command.h"

TEST(ShellWord, ATextReachesTheProgramAsOneArgumentWhateverItHolds) {
  const char* kTexts[] = {
      "/home/ann/Zoë's tax work (2004)/a\"b.qvz",
      "/home/ann/returns/plain-1.qvz",
      "",
      "'",
      "$HOME `id` \\ * ~ ; & | < > # ! { }",
      "two\nlines",
  };
  for (const char* text : kTexts) {
    // printf repeats its format for each argument, so a split text would show extra brackets.
    const ProcessResult run = RunCommand("printf '[%s]' " + Quoted(text) + " " + Quoted("next"));
    EXPECT_EQ(run.output, "[" + std::string(text) + "][next]") << text;
  }
}
