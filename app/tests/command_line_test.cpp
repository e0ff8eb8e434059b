/*
 * Checks how the program's arguments are split between its own keywords and the framework. One
 * test reads the file path, the submission URL and the IRMARK switch out of argument lists,
 * another expects the words left over for the framework, and the last joins arguments into a
 * single line. The argument lists start with the program's name, as argv does.
 */
#include "app/shell/command_line.h"

#include <gtest/gtest.h>

namespace {

// Brackets each argument so that a failure message shows where one ends: {"a b"} gives "[a b]",
// {"a", "b"} gives "[a][b]".
std::string Shown(const std::vector<std::string>& arguments) {
  std::string shown;
  for (const std::string& argument : arguments) shown += "[" + argument + "]";
  return shown;
}

TEST(CommandLine, ReadsTheProgramsKeywordsEachFromItsOwnArgument) {
  // Serves as both input and expected path: without an opening quote, the spaces, the apostrophe
  // and the inner double quote must all come through unchanged.
  const std::string kQuoted = R"(/home/ann/Zoë's tax work/a"b.qvz)";
  struct Case {
    std::vector<std::string> arguments;
    std::string path;
    const char* url;
    bool irmark;
  };
  // Keywords match in all capitals or all small letters, so "Lomux=" sets nothing, and a leading
  // "/" or "-" is optional. Quotes around a value are dropped, even when the closing one is
  // absent. A keyword inside another's value, as in "LOMUX=/IRMARK/a.qvz", or with letters after
  // it, as in "IRMARKS", does not count.
  const Case kCases[] = {
      {{"lomux", R"(/LOMUX="/my returns/a b.qvz")", "/URL=https://x/s", "/IRMARK"},
       "/my returns/a b.qvz", "https://x/s", true},
      {{"lomux", R"(LOMUX="/open ended.qvz)"}, "/open ended.qvz", "", false},
      {{"lomux", "LOMUX=" + kQuoted, "IRMARK"}, kQuoted, "", true},
      {{"lomux", "LOMUX=" + kQuoted, "URL=https://127.0.0.1/x"}, kQuoted, "https://127.0.0.1/x",
       false},
      {{"lomux", "LOMUX=/my returns/a b.qvz"}, "/my returns/a b.qvz", "", false},
      {{"lomux", "URL=https://x/s", R"(LOMUX="/a.qvz")"}, "/a.qvz", "https://x/s", false},
      {{"lomux", "url=https://x/s", "lomux=/a.qvz"}, "/a.qvz", "https://x/s", false},
      {{"lomux", "lomux=/b.qvz", "LOMUX=/A.qvz"}, "/A.qvz", "", false},
      {{"lomux", "Lomux=/a.qvz", "Url=https://x/s", "irmark"}, "", "", false},
      {{"lomux", "LOMUX=/IRMARK/a.qvz"}, "/IRMARK/a.qvz", "", false},
      {{"lomux", "LOMUX=/URL=x.qvz"}, "/URL=x.qvz", "", false},
      {{"lomux", "LOMUX=/a.qvz", "-IRMARK"}, "/a.qvz", "", true},
      {{"lomux", "IRMARKS", "LOMUX=/a.qvz"}, "/a.qvz", "", false},
      {{"lomux", "/Automation"}, "", "", false},
      {{"lomux"}, "", "", false},
  };
  for (const Case& c : kCases) {
    const LomuxKeywords keywords = ReadLomuxKeywords(c.arguments);
    EXPECT_EQ(keywords.returnFilePath, c.path) << Shown(c.arguments);
    EXPECT_EQ(keywords.submissionUrl, c.url) << Shown(c.arguments);
    EXPECT_EQ(keywords.irmarkOnly, c.irmark) << Shown(c.arguments);
  }
}

TEST(CommandLine, FrameworkWordsLeaveOutTheProgramsKeywords) {
  // The program's path goes as well as the keywords; the rest keep their order and their leading
  // "/" or "-".
  const std::vector<std::string> expected = {"/Automation", "other doc.kel", "-Embedding"};
  EXPECT_EQ(FrameworkWords({"/opt/lomux", "/Automation", "LOMUX=a b.qvz", "other doc.kel",
                            "URL=https://x", "-Embedding", "/IRMARK"}),
            expected);
}

// The quotes enclose the whole argument, keyword included, not just the value after "=".
TEST(CommandLine, TheProcesssLineQuotesAnArgumentHoldingWhiteSpace) {
  EXPECT_EQ(BuildCommandLine({"FendrakeLomux", "LOMUX=/tmp/My Return.qvz",
                              "URL=https://127.0.0.1:8443/x", "IRMARK"}),
            R"(FendrakeLomux "LOMUX=/tmp/My Return.qvz" URL=https://127.0.0.1:8443/x IRMARK)");
}

}  // namespace
