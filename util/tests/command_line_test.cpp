/*
 * Checks three ways of reading a command line. The two info classes receive words through
 * CWinApp's parser and are then asked for keys or switches, while GetCommandLineArg searches the
 * raw command line text, which is process-wide and is set for each case.
 */
#include "platform/docview/win_app.h"
#include "platform/win/command_line.h"
#include "util/command_line_arg.h"
#include "util/command_line_info_ex.h"
#include "util/my_command_line_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The words as the framework's parser hands them over, switch marks removed.
template <typename Info>
void Parse(Info& info, const Words& words) {
  CWinApp app("Lomux Test");
  app.ParseCommandLine(info, words);
}

}  // namespace

TEST(CCommandLineInfoEx, KeepsEveryWordAsAnUpperCaseKeyAndValue) {
  struct Case {
    Words words;
    const char* key;
    bool present;
    const char* value;
  };
  // The first underscore divides key from value, so the value in "/Out_C:\a_b" keeps its own. A
  // word without one is a key with an empty value, and lookups ignore case.
  const Case kCases[] = {
      {{"MODE_test", "mode_other"}, "Mode", true, "other"},
      {{"report.txt"}, "REPORT.TXT", true, ""},
      {{"/Out_C:\\a_b"}, "out", true, "C:\\a_b"},
      {{"-x_1"}, "x", true, "1"},
      {{"_alone"}, "", true, "alone"},
      {{"MODE_test"}, "other", false, ""},
  };
  for (const Case& c : kCases) {
    CCommandLineInfoEx info;
    Parse(info, c.words);
    EXPECT_EQ(info.DoesKeyExist(c.key), c.present) << c.words[0];
    EXPECT_EQ(info.GetKeyValue(c.key), c.value) << c.words[0];
    EXPECT_EQ(info.m_strFileName, "") << "the standard meanings are not read";
  }
}

TEST(CCommandLineInfoEx, CopiesAValueIntoABufferWithinItsSize) {
  CCommandLineInfoEx info;
  Parse(info, {"PATH_/srv/data"});
  struct Case {
    const char* key;
    std::size_t size;
    BOOL found;
    std::string buffer;  // all of it, 8 bytes
  };
  // The size includes the closing NUL: 8 bytes take 7 characters of "/srv/data". With size 0
  // nothing is written, yet the key still counts as found.
  const Case kCases[] = {
      {"path", 8, TRUE, std::string("/srv/da\0", 8)},
      {"path", 4, TRUE, std::string("/sr\0????", 8)},
      {"path", 0, TRUE, "????????"},
      {"missing", 8, FALSE, "????????"},
  };
  for (const Case& c : kCases) {
    char buffer[8];
    // The filler shows which bytes the call left alone.
    std::memset(buffer, '?', sizeof buffer);
    EXPECT_EQ(info.GetKeyValue(c.key, buffer, c.size), c.found) << c.key << c.size;
    EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer) << c.key << c.size;
  }
}

TEST(CMyCommandLineInfo, KeepsSwitchesAsLowerCaseNamesWithValues) {
  struct Case {
    Words words;
    const char* name;
    bool present;
    const char* value;
  };
  // The first equals sign ends the name, so "/A=x=Y" gives "x=Y". Names ignore case, but values
  // keep theirs. A lone slash is a switch with an empty name, and a word without a mark is no
  // switch.
  const Case kCases[] = {
      {{"/Out=C:\\Temp"}, "OUT", true, "C:\\Temp"},
      {{"-Quiet"}, "quiet", true, ""},
      {{"/A=x=Y"}, "a", true, "x=Y"},
      {{"/"}, "", true, ""},
      {{"Out=C:\\Temp"}, "out", false, ""},
  };
  for (const Case& c : kCases) {
    CMyCommandLineInfo info;
    Parse(info, c.words);
    EXPECT_EQ(info.IsSwitchSet(c.name), c.present) << c.words[0];
    std::string value = "untouched";
    EXPECT_EQ(info.GetSwitchText(c.name, value), c.present) << c.words[0];
    EXPECT_EQ(value, c.present ? c.value : "untouched") << c.words[0];
  }
}

TEST(CMyCommandLineInfo, LeavesTheParameterTextAsItIs) {
  CMyCommandLineInfo info;
  // Called directly, not through Parse, so that the literal itself arrives; lowering the name's
  // case in place would write to it.
  info.ParseParam("Out=C:\\Temp", TRUE, TRUE);  // a literal in read-only memory
  std::string value;
  EXPECT_TRUE(info.GetSwitchText("out", value));
  EXPECT_EQ(value, "C:\\Temp");
}

TEST(GetCommandLineArg, FindsASlashNameFollowedByWhiteSpace) {
  struct Case {
    const char* line;
    const char* name;
    bool found;
    const char* value;
  };
  // White space may stand between slash and name and must follow the name, so "/log" at the very
  // end is not found. The value is trimmed and ends at the next slash: "x/y" gives "x".
  const Case kCases[] = {
      {"prog /LOG c:\\x.txt /q", "log", true, "c:\\x.txt"},
      {"prog /logfile x", "log", false, ""},
      {"prog /q /  Log \t spaced value  ", "log", true, "spaced value"},
      {"prog /log", "log", false, ""},
      {"prog /lo", "log", false, ""},
      {"prog /log /q", "log", true, ""},
      {"prog /LOG\tx/y", "log", true, "x"},
      {"prog log x", "log", false, ""},
      {"", "log", false, ""},
  };
  for (const Case& c : kCases) {
    SetCommandLineA(c.line);
    std::string value = "untouched";
    EXPECT_EQ(GetCommandLineArg(c.name, value), c.found) << c.line;
    // A failed search empties the value, where GetSwitchText leaves it untouched.
    EXPECT_EQ(value, c.value) << c.line;
  }
  // Later tests would otherwise see the last case's line.
  SetCommandLineA("");
}
