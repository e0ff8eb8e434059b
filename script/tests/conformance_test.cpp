// The language's conformance suite: every script in conformance/ is one test. A
// script states in its own comments what must happen:
//   // expect: TEXT              a line the script prints, in order
//   // expect error CODE         compiling fails with CODE on this comment's line
//   // expect error CODE at end  ... at the end of the text
//   // expect message: TEXT      the failure's message; <dir> stands for the
//                                folder of the scripts
//   // expect runtime error CODE running "main" fails with CODE
// A script names the test collection-handler library as "<handler>", which the
// driver replaces with the library's path before compiling.
// Scripts print through host functions registered here: Print (a text), PrintInt,
// Echo (prints an integer and returns it), HostText (a text nobody frees) and
// HostCopy (a copy the script frees).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/machine.h"
#include "script/scriptor.h"
#include "script/value_slot.h"

namespace Tolk::test {
namespace {

class ConformanceMachine : public CMachine {
 public:
  std::string output;
};

std::string& OutputOf(CMachine& machine) { return static_cast<ConformanceMachine&>(machine).output; }
std::int64_t Argument(CMachine& machine, int index, int count) {
  return machine.GetSlot(machine.GetFrame() - count + index);
}

void Print(CMachine& machine) {
  const char* text = PointerFromSlot<const char>(Argument(machine, 0, 1));
  OutputOf(machine) += std::string(text ? text : "(null)") + "\n";
}

void PrintInt(CMachine& machine) {
  OutputOf(machine) += std::to_string(Argument(machine, 0, 1)) + "\n";
}

void Echo(CMachine& machine) {
  PrintInt(machine);
  machine.SetA(Argument(machine, 0, 1));
}

void HostText(CMachine& machine) { machine.SetA(SlotFromPointer("host text")); }

void HostCopy(CMachine& machine) {
  machine.SetA(SlotFromPointer(strdup(PointerFromSlot<const char>(Argument(machine, 0, 1)))));
}

struct Expectations {
  std::vector<std::string> output;
  int errorCode = 0;
  int errorLine = 0;  // 0: at the end of the text
  bool runtimeError = false;
  std::string message;
};

// What follows `marker` on the line, or nothing when the marker is absent.
bool After(const std::string& line, const std::string& marker, std::string& rest) {
  const std::size_t at = line.find(marker);
  if (at == std::string::npos) return false;
  rest = line.substr(at + marker.size());
  return true;
}

Expectations ReadExpectations(const std::string& text) {
  Expectations expected;
  std::istringstream lines(text);
  std::string line;
  std::string rest;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (After(line, "// expect: ", rest)) {
      expected.output.push_back(rest);
    } else if (After(line, "// expect message: ", rest)) {
      expected.message = rest;
    } else if (After(line, "// expect runtime error ", rest)) {
      expected.errorCode = std::atoi(rest.c_str());
      expected.runtimeError = true;
    } else if (After(line, "// expect error ", rest)) {
      expected.errorCode = std::atoi(rest.c_str());
      expected.errorLine = rest.find("at end") == std::string::npos ? number : 0;
    }
  }
  return expected;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
  for (std::size_t at; (at = text.find(marker)) != std::string::npos;) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

std::vector<std::string> ListScripts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(CONFORMANCE_DIR)) {
    if (entry.path().extension() == ".val") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ConformanceTest : public testing::TestWithParam<std::string> {};

TEST_P(ConformanceTest, Script) {
  const std::string text =
      Replace(ReadFile(std::filesystem::path(CONFORMANCE_DIR) / (GetParam() + ".val")),
              "<handler>", TEST_HANDLER_PATH);
  const Expectations expected = ReadExpectations(text);

  CScriptor scriptor(1);
  scriptor.includeFolder = CONFORMANCE_DIR;
  const int text1[] = {CScriptor::kStringCode};
  const int int1[] = {CScriptor::kIntCode};
  ASSERT_TRUE(scriptor.RegisterFunction("Print", CScriptor::kVoidCode, text1, 1, Print));
  ASSERT_TRUE(scriptor.RegisterFunction("PrintInt", CScriptor::kVoidCode, int1, 1, PrintInt));
  ASSERT_TRUE(scriptor.RegisterFunction("Echo", CScriptor::kIntCode, int1, 1, Echo));
  ASSERT_TRUE(scriptor.RegisterFunction("HostText", CScriptor::kStringCode, nullptr, 0, HostText));
  ASSERT_TRUE(
      scriptor.RegisterFunction("HostCopy", CScriptor::kFreedStringCode, text1, 1, HostCopy));

  const std::unique_ptr<CProgram> program = scriptor.Compile(text.c_str(), false);
  int offset = 0;
  int length = 0;
  const std::string message = scriptor.GetError(&offset, &length);
  if (!program) {
    ASSERT_TRUE(expected.errorCode != 0 && !expected.runtimeError)
        << "compile failed: " << scriptor.GetErrorCode() << " " << message << " at " << offset;
    EXPECT_EQ(scriptor.GetErrorCode(), expected.errorCode) << message;
    if (expected.errorLine == 0) {
      EXPECT_EQ(static_cast<std::size_t>(offset), text.size()) << "expected at the end";
    } else {
      EXPECT_EQ(1 + std::count(text.begin(), text.begin() + offset, '\n'), expected.errorLine)
          << message;
    }
    if (!expected.message.empty()) {
      EXPECT_EQ(message, Replace(expected.message, "<dir>", CONFORMANCE_DIR));
    }
    return;
  }
  ASSERT_TRUE(expected.errorCode == 0 || expected.runtimeError)
      << "compiled, but error " << expected.errorCode << " was expected";

  ConformanceMachine machine;
  const bool ran = machine.Run(*program, "main");
  if (expected.runtimeError) {
    EXPECT_FALSE(ran);
    EXPECT_EQ(machine.GetErrorCode(), expected.errorCode) << machine.GetErrorText();
    if (!expected.message.empty()) {
      EXPECT_EQ(machine.GetErrorText(), expected.message);
    }
  } else {
    EXPECT_TRUE(ran) << machine.GetErrorCode() << " " << machine.GetErrorText();
  }
  std::string expectedOutput;
  for (const std::string& line : expected.output) expectedOutput += line + "\n";
  EXPECT_EQ(machine.output, expectedOutput);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ConformanceTest, testing::ValuesIn(ListScripts()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Tolk::test
