// The compiler's interface: registration, Compile and GetError, notifications,
// trace output, symbols and the limits that keep a damaged text from harming it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "script/machine.h"
#include "script/opcode.h"
#include "script/scriptor.h"
#include "script/value_slot.h"

namespace Tolk::test {
namespace {

// Records the notifications; can stop a compile from inside an included file.
class WatchedScriptor : public CScriptor {
 public:
  // Mode 1 places an error at the token itself, without the blanks before it.
  explicit WatchedScriptor(int tokenStartMode = 1) : CScriptor(tokenStartMode) {}

  struct Error {
    std::string message;
    int offset;
    int length;
  };
  std::vector<Error> errors;
  bool stopInInclude = false;

  using CScriptor::GetHintTotal;

 protected:
  int OnError(const char* message, int offset, int length) override {
    // The message is copied into a string, so the record does not depend on how long the compiler
    // keeps its text.
    errors.push_back({message, offset, length});
    return 0;
  }
  void OnIncludedToken() override {
    // The exception is the error code itself; Compile catches it, returns null and leaves the code
    // for GetErrorCode.
    if (stopInInclude) throw kStoppedByUser;
  }
};

class TracingMachine : public CMachine {
 public:
  std::vector<std::string> lines;

 protected:
  void OnOutput(const char* text) override { lines.push_back(text); }
};

// A folder of its own for the files a test includes.
class IncludeFolder {
 public:
  // The process id keeps test processes that run side by side apart. Two objects alive in one
  // process would share the folder, and the first destroyed would remove it for both, so a test
  // makes only one.
  IncludeFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("scriptor_test_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~IncludeFolder() { std::filesystem::remove_all(path_); }

  std::string Write(const std::string& name, const std::string& text) const {
    // Binary mode keeps the file's size equal to the text's, which the hint test counts on. The
    // stream is a temporary, so the file is closed and complete before its path is returned.
    std::ofstream(path_ / name, std::ios::binary) << text;
    return (path_ / name).string();
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

std::string gKept;
void Keep(CMachine& machine) {
  // The single argument lies in the slot just below the frame. Its text is copied, so that a test
  // can look at it after the run; it must not be null, as a string cannot be built from that.
  gKept = PointerFromSlot<const char>(machine.GetSlot(machine.GetFrame() - 1));
}

TEST(ScriptorTest, RegisteredNamesAreUniqueWithoutRegardToCase) {
  CScriptor scriptor(0);
  const int text[] = {CScriptor::kStringCode};
  EXPECT_FALSE(scriptor.RegisterFunction("strlen", CScriptor::kIntCode, text, 1, Keep));
  EXPECT_STREQ(scriptor.GetError(nullptr, nullptr), "Function 'strlen' already defined");
  EXPECT_TRUE(scriptor.RegisterFunction("Keep", CScriptor::kVoidCode, text, 1, Keep));
  EXPECT_FALSE(scriptor.RegisterFunction("KEEP", CScriptor::kVoidCode, text, 1, Keep));
}

// Void is a result type but no argument type, a heap text cannot be declared as an argument, and 3
// is refused in both places. Each call uses a new name, so that no refusal can come from a name
// already taken.
TEST(ScriptorTest, RefusesTypeCodesItDoesNotKnow) {
  CScriptor scriptor(0);
  const int voidArgument[] = {CScriptor::kVoidCode};
  const int heapTextArgument[] = {CScriptor::kFreedStringCode};
  const int three[] = {3};
  EXPECT_FALSE(scriptor.RegisterFunction("A", CScriptor::kVoidCode, voidArgument, 1, Keep));
  EXPECT_FALSE(scriptor.RegisterFunction("B", CScriptor::kVoidCode, heapTextArgument, 1, Keep));
  EXPECT_FALSE(scriptor.RegisterFunction("C", 3, nullptr, 0, Keep));
  EXPECT_FALSE(scriptor.RegisterFunction("D", CScriptor::kVoidCode, three, 1, Keep));
  EXPECT_FALSE(scriptor.RegisterFunction("E", CScriptor::kVoidCode, nullptr, 0, nullptr));
}

TEST(ScriptorTest, EmptyTextCompilesToTheStopAlone) {
  CScriptor scriptor(0);
  const std::unique_ptr<CProgram> program = scriptor.Compile("", false);
  ASSERT_TRUE(program);
  // Even a program without functions ends in the stop, but there is no main to enter, so running
  // it is an error and not a run that does nothing.
  EXPECT_EQ(program->code, std::vector<std::uint32_t>{kStop});
  CMachine machine;
  EXPECT_FALSE(machine.Run(*program, "main"));
  EXPECT_EQ(machine.GetErrorCode(), kFunctionNotFound);
}

TEST(ScriptorTest, PlacesAnErrorByTheTokenStartMode) {
  const char* text = "  \n  bad";
  // The text has eight characters and "bad" starts at 5. Mode 0 counts the blanks before the token
  // as part of it, giving offset 0 and length 8; mode 1 gives offset 5 and length 3.
  for (auto [mode, offset, length] : {std::tuple{0, 0, 8}, std::tuple{1, 5, 3}}) {
    WatchedScriptor scriptor(mode);
    EXPECT_FALSE(scriptor.Compile(text, false));
    // No right answer is -1, so a GetError that left these alone would be noticed.
    int errorOffset = -1;
    int errorLength = -1;
    EXPECT_STREQ(scriptor.GetError(&errorOffset, &errorLength), "Syntax Error");
    EXPECT_EQ(scriptor.GetErrorCode(), kSyntaxError);
    EXPECT_EQ(errorOffset, offset) << mode;
    EXPECT_EQ(errorLength, length) << mode;
    ASSERT_EQ(scriptor.errors.size(), 1u);
    EXPECT_EQ(scriptor.errors[0].message, "Syntax Error");
    EXPECT_EQ(scriptor.errors[0].offset, offset);
  }
}

TEST(ScriptorTest, EachCompileStartsAfresh) {
  WatchedScriptor scriptor;
  EXPECT_FALSE(scriptor.Compile("Int f() { return x; }", false));
  EXPECT_TRUE(scriptor.Compile("#define X 1\nInt f() { return X; }", false));
  EXPECT_STREQ(scriptor.GetError(nullptr, nullptr), "");
  // The function and the define of the last text are gone.
  EXPECT_TRUE(scriptor.Compile("Int f() { Int X = 2; return X; }", false));
  // The one error is that of the first text, where x is unknown. Had the define survived, the
  // third text would have read "Int 1 = 2" and added another.
  EXPECT_EQ(scriptor.errors.size(), 1u);
}

TEST(ScriptorTest, EveryFunctionCanBeRunByName) {
  CScriptor scriptor(0);
  const std::unique_ptr<CProgram> program =
      scriptor.Compile("Int Outer() { Int Inner() { return 7; } return Inner() + 1; }", false);
  ASSERT_TRUE(program);
  // A nested function gets an entry of its own in the program's table, so Inner runs without Outer
  // and gives 7, while Outer calls it and gives 7 + 1 = 8.
  for (auto [name, result] : {std::pair{"outer", 8}, std::pair{"INNER", 7}}) {
    CMachine machine;
    ASSERT_TRUE(machine.Run(*program, name)) << machine.GetErrorText();
    EXPECT_EQ(machine.GetA(), result) << name;
  }
}

TEST(ScriptorTest, TraceOutputsEachStatementsLine) {
  CScriptor scriptor(0);
  const std::unique_ptr<CProgram> program = scriptor.Compile(
      "Int main()\n{\n    Int a = 1;   \n    if (a)\n        a = 2; // two\n    return a;\n}",
      true);
  ASSERT_TRUE(program);
  TracingMachine machine;
  ASSERT_TRUE(machine.Run(*program, "main"));
  EXPECT_EQ(machine.GetA(), 2);
  // A line starts at its statement, without the indentation, and runs to the end of the source
  // line, so trailing blanks and the comment are kept. The function's head and the braces are no
  // statements and give no line. The newline is added when the machine outputs the text.
  EXPECT_EQ(machine.lines, (std::vector<std::string>{"Int a = 1;   \n", "if (a)\n",
                                                      "a = 2; // two\n", "return a;\n"}));
}

TEST(ScriptorTest, PersistentDefinesHoldTheirTokens) {
  CScriptor scriptor(0);
  const int text[] = {CScriptor::kStringCode};
  ASSERT_TRUE(scriptor.RegisterFunction("Keep", CScriptor::kVoidCode, text, 1, Keep));
  // The value of b is not looked at: for TRUE, FALSE and bInDebug it is enough that the sum
  // compiles. CRLF is checked by its value, which Keep receives as a text of two characters.
  const std::unique_ptr<CProgram> program =
      scriptor.Compile("Void main() { BOOL b = TRUE + FALSE + bInDebug; Keep(CRLF); }", false);
  ASSERT_TRUE(program);
  CMachine machine;
  ASSERT_TRUE(machine.Run(*program, "main"));
  EXPECT_EQ(gKept, "\r\n");
}

TEST(ScriptorTest, ListsSymbolsByGroup) {
  CScriptor scriptor(0);
  ASSERT_TRUE(scriptor.Compile("#define Mine 1", false));
  // The entry put in beforehand must be gone afterwards, as the list is replaced and not added to.
  std::vector<std::string> symbols = {"left over"};
  scriptor.GetSymbols(symbols);
  // The groups are types, keywords, defines and builtins, in that order. A new builtin or keyword
  // changes these counts, and a new type or keyword also moves the indexes below.
  ASSERT_EQ(symbols.size(), 5u + 19u + 6u + 55u);
  EXPECT_EQ(std::vector<std::string>(symbols.begin(), symbols.begin() + 6),
            (std::vector<std::string>{"Void=Type", "Int=Type", "String=Type", "Collection=Type",
                                      "CollectionHandler=Type", "if=Keyword"}));
  // With 5 types and 19 keywords, index 23 is the last keyword. The 6 defines fill 24 to 29, so
  // the script's own define comes after the persistent ones.
  EXPECT_EQ(symbols[23], "#hint=Keyword");
  EXPECT_EQ(symbols[29], "Mine=Define");
  for (const char* symbol : {"CRLF=Define", "StrIsEqual=Builtin", "ClearDirectory=Builtin"}) {
    EXPECT_NE(std::find(symbols.begin(), symbols.end(), symbol), symbols.end()) << symbol;
  }
}

TEST(ScriptorTest, HintAddsTheSizesOfTheFilesItNames) {
  IncludeFolder folder;
  folder.Write("ten.txt", "0123456789");
  WatchedScriptor scriptor;
  scriptor.includeFolder = folder.Path();
  ASSERT_TRUE(scriptor.Compile("#hint \"ten.txt\"\n#hint \"ten.txt\"", false));
  // The same file named twice counts twice, 10 + 10 bytes; the next compile starts again from 0.
  EXPECT_EQ(scriptor.GetHintTotal(), 20u);
  ASSERT_TRUE(scriptor.Compile("", false));
  EXPECT_EQ(scriptor.GetHintTotal(), 0u);
}

TEST(ScriptorTest, ADerivedCompilerCanStopInsideAnInclude) {
  IncludeFolder folder;
  const std::string path = folder.Write("body.inc", "Int a = 1;");
  WatchedScriptor scriptor;
  scriptor.stopInInclude = true;
  // The include stands inside a function body, so the exception leaves the compiler in the middle
  // of a function.
  EXPECT_FALSE(scriptor.Compile(("Void main() {\n#include \"" + path + "\"\n}").c_str(), false));
  EXPECT_EQ(scriptor.GetErrorCode(), kStoppedByUser);
  // A stop asked for by the derived class is no fault of the script, so it is not reported through
  // OnError.
  EXPECT_TRUE(scriptor.errors.empty());
}

// A device would be read without end and a FIFO would wait for a writer: neither, nor
// a file too large for any script, is included, and the compile fails as for a missing
// file. The FIFO has no writer, so reading it would hang the test.
TEST(ScriptorTest, IncludesOnlyRegularFilesOfASensibleSize) {
  IncludeFolder folder;
  const std::string fifo = folder.Path() + "/fifo.inc";
  // Without the FIFO, its cases would fail as a missing file does and pass for the wrong reason,
  // so the test ends here if it cannot be made.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = folder.Write("large.inc", "");
  // The file is lengthened in place to 17 MiB, one more than all includes and defines together may
  // bring in.
  std::filesystem::resize_file(large, 17 * 1024 * 1024);
  struct Case {
    const char* directive;
    std::string path;
  };
  // #hint reads only a file's size, so a large one is no fault of it.
  const Case kCases[] = {{"#include", "/dev/zero"}, {"#include", fifo}, {"#include", large},
                         {"#hint", "/dev/zero"},    {"#hint", fifo}};
  WatchedScriptor scriptor;
  for (const Case& c : kCases) {
    const std::string text = std::string(c.directive) + " \"" + c.path + "\"";
    EXPECT_FALSE(scriptor.Compile(text.c_str(), false)) << text;
    EXPECT_EQ(scriptor.GetErrorCode(), kFormattedText) << text;
    // The message names the path as the directive gave it. One side is a std::string, so the texts
    // are compared and not the pointers.
    EXPECT_EQ(scriptor.GetError(nullptr, nullptr), "Cannot include file " + c.path) << text;
  }
}

// Each use of a define brings its replacement into the compile, and that text is
// bounded in all, as included text is: a define of 1 MiB may stand 16 times, not 17.
TEST(ScriptorTest, DefineUsesBringInTextUpToTheBound) {
  const std::string define = "#define BIG \"" + std::string(1024 * 1024, 'x') + "\"\n";
  for (int uses : {16, 17}) {
    std::string text = define + "Void main() { String s;";
    // Each assignment is one more use of the define, and so about one more MiB of replacement
    // text, while the script itself grows by only a few bytes.
    for (int i = 0; i < uses; ++i) text += " s = BIG;";
    text += " }";
    WatchedScriptor scriptor;
    const bool compiled = scriptor.Compile(text.c_str(), false) != nullptr;
    EXPECT_EQ(compiled, uses == 16) << uses;
    if (compiled) continue;
    int offset = 0;
    EXPECT_STREQ(scriptor.GetError(&offset, nullptr),
                 "Cannot replace define BIG: includes and defines bring in more than 16 MiB");
    // The last "BIG" in the text is the 17th use, the one that goes over the bound; the error is
    // placed there and not at the define.
    EXPECT_EQ(static_cast<std::size_t>(offset), text.rfind("BIG"));
  }
}

// Deeply nested text fails cleanly instead of exhausting the stack, and nesting
// that scripts really use compiles.
TEST(ScriptorTest, NestingIsBounded) {
  const auto repeat = [](const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
  };
  // Given n, each function returns a text nested n deep, so that one case can serve both a
  // hopeless depth and a usual one.
  struct Case {
    const char* what;
    std::function<std::string(int)> text;
  };
  // Each case nests another construct, since a bound on one would not hold back the others. An
  // else-if chain looks flat, but every else contains the next if. The first two cases are used
  // again by index below, so their order matters.
  const Case kCases[] = {
      {"brackets", [&](int n) { return "Int f() { return " + repeat("(", n) + "1" + repeat(")", n) + "; }"; }},
      {"blocks", [&](int n) { return "Void f() { " + repeat("if (1) { ", n) + repeat("} ", n) + "}"; }},
      {"else if", [&](int n) { return "Void f() { " + repeat("if (1) return; else ", n) + "return; }"; }},
      {"calls", [&](int n) { return "Int g(Int a) { return a; } Int f() { return " + repeat("g(", n) + "1" + repeat(")", n) + "; }"; }},
      {"joins", [&](int n) { return "String g(String a) { return a; } String f() { return " + repeat("g(\"x\" + ", n) + "\"\"" + repeat(")", n) + "; }"; }},
      {"functions", [&](int n) {
         std::string text;
         // The names differ, so no function is refused as defined twice. The bodies are never
         // closed, which is an error too, but the depth must be reported before the end of the
         // text is reached.
         for (int i = 0; i < n; ++i) text += "Void f" + std::to_string(i) + "() { ";
         return text;
       }},
  };
  for (const Case& c : kCases) {
    CScriptor scriptor(0);
    EXPECT_FALSE(scriptor.Compile(c.text(100000).c_str(), false)) << c.what;
    // The code tells the nesting bound from an ordinary syntax error, which would also make
    // Compile return null.
    EXPECT_EQ(scriptor.GetErrorCode(), kOutOfMemory) << c.what;
  }
  CScriptor scriptor(0);
  // Sixty levels of brackets or blocks must still compile, so the bound cannot be lowered to that
  // depth without failing here.
  EXPECT_TRUE(scriptor.Compile(kCases[0].text(60).c_str(), false));
  EXPECT_TRUE(scriptor.Compile(kCases[1].text(60).c_str(), false));
}

}  // namespace
}  // namespace Tolk::test
