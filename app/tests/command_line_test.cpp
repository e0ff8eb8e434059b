#include "app/shell/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsTheProgramsKeywords) {
  struct Case {
    const char* line;
    const char* path;
    const char* url;
    bool irmark;
  };
  const Case kCases[] = {
      {R"(lomux.exe /LOMUX="C:\My Returns\a b.qvz" /URL=https://x/s /IRMARK)",
       R"(C:\My Returns\a b.qvz)", "https://x/s", true},
      {R"(lomux.exe LOMUX=C:\a.qvz)", R"(C:\a.qvz)", "", false},
      {R"(lomux.exe URL=https://x/s LOMUX="C:\a.qvz")", R"(C:\a.qvz)", "https://x/s", false},
      {R"(lomux.exe url=https://x/s lomux="C:\a.qvz")", R"(C:\a.qvz)", "https://x/s", false},
      {R"(lomux.exe LOMUX="C:\A.qvz" lomux="C:\b.qvz")", R"(C:\A.qvz)", "", false},
      {R"(lomux.exe Lomux="C:\a.qvz" Url=https://x/s irmark)", "", "", false},
      {R"(lomux.exe LOMUX="C:\IRMARK\a.qvz")", R"(C:\IRMARK\a.qvz)", "", false},
      {R"(lomux.exe LOMUX="C:\URL=x.qvz")", R"(C:\URL=x.qvz)", "", false},
      {R"(lomux.exe LOMUX=C:\a.qvz -IRMARK)", R"(C:\a.qvz)", "", true},
      {R"(lomux.exe IRMARKS LOMUX=C:\a.qvz)", R"(C:\a.qvz)", "", false},
      {R"(lomux.exe /Automation)", "", "", false},
      {R"(lomux.exe LOMUX="C:\open ended.qvz)", R"(C:\open ended.qvz)", "", false},
      {"", "", "", false},
  };
  for (const Case& c : kCases) {
    const LomuxKeywords keywords = ReadLomuxKeywords(c.line);
    EXPECT_EQ(keywords.returnFilePath, c.path) << c.line;
    EXPECT_EQ(keywords.submissionUrl, c.url) << c.line;
    EXPECT_EQ(keywords.irmarkOnly, c.irmark) << c.line;
  }
}

TEST(CommandLine, APathGivenAsOneArgumentArrivesWhole) {
  struct Case {
    std::vector<std::string> arguments;
    const char* line;
  };
  const Case kCases[] = {
      {{"FendrakeLomux", "LOMUX=/tmp/My Return.qvz", "URL=https://127.0.0.1:8443/x", "IRMARK"},
       R"(FendrakeLomux LOMUX="/tmp/My Return.qvz" URL=https://127.0.0.1:8443/x IRMARK)"},
      {{"FendrakeLomux", R"(LOMUX="/tmp/My Return.qvz")"},
       R"(FendrakeLomux LOMUX="/tmp/My Return.qvz")"},
      {{"FendrakeLomux", "/LOMUX=/tmp/My Return.qvz"},
       R"(FendrakeLomux /LOMUX="/tmp/My Return.qvz")"},
  };
  for (const Case& c : kCases) {
    const std::string line = BuildCommandLine(c.arguments);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(ReadLomuxKeywords(line).returnFilePath, "/tmp/My Return.qvz") << line;
  }
}

TEST(CommandLine, FrameworkWordsLeaveOutTheProgramsKeywords) {
  const std::vector<std::string> expected = {"/Automation", "other doc.kel", "-Embedding"};
  EXPECT_EQ(FrameworkWords(R"(/opt/lomux /Automation LOMUX="a b.qvz" "other doc.kel" )"
                           R"(URL=https://x -Embedding /IRMARK)"),
            expected);
}
