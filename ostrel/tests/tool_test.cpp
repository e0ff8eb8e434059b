// qvz_tool: a description written to a .qvz file and dumped back is the same text,
// the engine opens what the tool writes with every character of a value (a CR LF too),
// and bad input is refused with its reason.

#include "ostrel/tests/engine_test.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kDescription = OSTREL_FIXTURES "/return.txt";

// The arguments go into the command line as they are, so a path must be passed through Quoted by
// the caller.
ProcessResult Tool(const std::string& arguments) {
  return RunCommand(Quoted(QVZ_TOOL) + " " + arguments);
}

std::string ReadFile(const std::string& path) {
  // Binary, so that line ends are compared as they stand in the file.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

using ToolTest = EngineTest;

TEST_F(ToolTest, WritesAFileThatDumpsBackTheSame) {
  const std::string qvz = Folder() + "/return.qvz";
  const ProcessResult written = Tool("write " + Quoted(kDescription) + " " + Quoted(qvz));
  ASSERT_EQ(written.exitCode, 0) << written.output;
  const ProcessResult dumped = Tool("dump " + Quoted(qvz));
  ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
  // An exact comparison, so the fixture has to be in the form that dump writes. It cannot hold #
  // comments or blank lines, which the reader drops on the way in.
  EXPECT_EQ(dumped.output, ReadFile(kDescription));

  const ComPtr<IOstrelCollection> root = Root(qvz);
  ASSERT_TRUE(root);
  SHORT fields = 0;
  EXPECT_EQ(root->get_FieldCount(&fields), S_OK);
  EXPECT_EQ(fields, 8);
  ComPtr<IOstrelField> note;
  ASSERT_EQ(root->get_Field(Index(7), note.Out()), S_OK);
  VariantHolder value;
  ASSERT_EQ(note->get_Value(&value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  // An XML parser turns a raw CR LF into one LF, so the pair comes back only if the tool writes
  // the CR in another way.
  EXPECT_EQ(AnsiFromBstr(value.bstrVal), "Caf\xE9 \"quoted\" \\ tab\there,\r\nbell\x07");
}

TEST_F(ToolTest, RefusesBadDescriptions) {
  struct Case {
    const char* description;
    const char* message;
  };
  const Case kCases[] = {
      {"", "the description is empty"},
      {"qvz version=1\n  node id=1 name=\"open\n", "line 2: a quoted value has no closing quote"},
      {"qvz version=1\n  node id=1 name=\"a\"b\n", "line 2: a quoted value runs into other"},
      {"qvz version=1\n  node id=1 name=\"\\q\"\n", "line 2: unknown escape '\\q'"},
      {"qvz version=1\n\tnode id=1\n", "line 2: indent with spaces, not tabs"},
      {"# a return\nqvz version=1\n  node id=1 id=2\n", "line 3: 'id' given twice"},
      {"qvz version=1\n  node id=1 value=2\n", "line 2: only a field has a value"},
      {"qvz version=1\n  node id=1 loose\n", "line 2: expected name=value at 'loose'"},
      {"qvz version=1\n  1node id=1\n", "line 2: '1node' is not a valid XML name"},
      {"qvz version=1\n  node id=1\nqvz version=1\n", "line 3: a second top line"},
      {"qvz version=1\n  node id=1\n    field id=2 type=whole value=two\n",
       "node 1 > field 2: 'two' is not a value of variant i4"},
  };
  for (const Case& c : kCases) {
    const ProcessResult result =
        Tool("write " + Quoted(WriteFile(c.description)) + " " + Quoted(Folder() + "/out.qvz"));
    EXPECT_EQ(result.exitCode, 1) << c.description;
    // The message must follow the tool's name directly, so nothing may stand before the line
    // number.
    EXPECT_NE(result.output.find(std::string("qvz_tool: ") + c.message), std::string::npos)
        << result.output;
  }
  // Every row names the same output path, so one look after the loop shows that none of them left
  // a file there.
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/out.qvz"));
}

TEST_F(ToolTest, RefusesBadCommands) {
  struct Case {
    std::string arguments;
    int exitCode;
    const char* message;
  };
  // Exit code 2 is for a command with missing arguments, 1 for a complete one whose work failed.
  const Case kCases[] = {
      {"", 2, "usage: qvz_tool write"},
      {"dump", 2, "usage: qvz_tool write"},
      {"write " + Quoted(kDescription), 2, "usage: qvz_tool write"},
      {"dump " + Quoted(kDescription), 1, "not even XML"},
      {"dump " + Quoted(Folder() + "/missing.qvz"), 1, "No such file"},
      {"write " + Quoted(Folder() + "/missing.txt") + " out.qvz", 1, "cannot read"},
  };
  for (const Case& c : kCases) {
    const ProcessResult result = Tool(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

}  // namespace
