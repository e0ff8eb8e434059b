// The filing road end to end: the real program started as the consumer product starts
// it, its message boxes written by the headless presenter, reading returns through the
// registered storage engine and driving the registered online filing component.

#include "app/filing/consumer_return.h"
#include "app/filing/xml_converter_client.h"
#include "app/tests/filing_road_fixture.h"
#include "ostrel/ostrel_interfaces.h"
#include "platform/tests/own_mounts.h"
#include "platform/win/recording_presenter.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <ostream>
#include <sstream>
#include <string_view>

namespace filing_test {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kCannotInitialiseEngine[] =
    "Can't initialise Ostrel Engine.\nEnsure that a copy of Fendrake Home is installed";
constexpr char kCannotOpenHomeFile[] = "Unable to open Fendrake Home file.";
constexpr char kCannotOpenThisFile[] =
    "Unable to open this Fendrake file.\nPossibly because it has already been opened\n"
    "(Ensure that you have exited Fendrake\nbefore trying again).";
constexpr char kInvalidTaxReference[] =
    "The Tax Reference that you have entered is invalid\nPlease press F1 for more information.";
constexpr char kCannotCreateTemporaryData[] =
    "Unable to create temporary data to send return.\nTry reinstalling Fendrake Lomux.";
constexpr char kNameCannotBeSent[] =
    "A box of this return holds a character that cannot be sent. Correct the box and try "
    "again.\nGetBoxContent failed to check the text of SA100 box F300 - it holds character "
    "code 1, which no GovTalk message can carry";
constexpr char kNoRoomForTheIRMark[] =
    "Unable to store the IRmark of this return: there is not enough space on the disk.";

// A text as the headless presenter writes it between its quotes.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\n') {
      escaped += "\\n";
    } else {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
  }
  return escaped;
}

// The texts of the message boxes shown, in order, escaped as written.
std::vector<std::string> MessageTexts(const std::string& output) {
  constexpr std::string_view kText = " text=\"";
  std::vector<std::string> texts;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("message-box ")) continue;
    const std::size_t start = line.find(kText) + kText.size();
    std::size_t end = start;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    texts.push_back(line.substr(start, end - start));
  }
  return texts;
}

std::vector<std::string> EscapedAll(const std::vector<const char*>& texts) {
  std::vector<std::string> escaped;
  for (const char* text : texts) escaped.push_back(Escaped(text));
  return escaped;
}

std::string TextBetween(const std::string& text, const std::string& open,
                        const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return "<no " + open + ">";
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

struct ComponentMarks {
  std::string calculated;
  std::string inMessage;
};

class ProgramFilingTest : public FilingRoadTest {
 protected:
  void SetUp() override {
    FilingRoadTest::SetUp();
    SetPresenter(&presenter_);
  }
  void TearDown() override {
    SetPresenter(nullptr);
    FilingRoadTest::TearDown();
  }

  ProcessResult RunProgram(const std::string& arguments) {
    return RunProgramWithTemporaryFolder(arguments, temporary_.Path());
  }
  ProcessResult RunProgramWithTemporaryFolder(const std::string& arguments,
                                              const std::string& temporaryFolder) {
    return RunProgramCommand(ProgramCommand(arguments, temporaryFolder));
  }
  // The temporary folder is a full disk of its own, mounted for the program alone.
  ProcessResult RunProgramOnAFullDisk(const std::string& arguments) {
    const std::string folder = Quoted(temporary_.Path());
    return RunProgramCommand("mount -t tmpfs -o size=4k tmpfs " + folder +
                                 " && head -c 4096 /dev/zero >" + Quoted(temporary_ / "filler") +
                                 " && " + ProgramCommand(arguments, temporary_.Path()),
                             Mounts::OfItsOwn);
  }
  // The registry on a full disk of its own, mounted for the program alone, holding a
  // copy of the registry's files; what the program leaves there is copied back.
  ProcessResult RunProgramWithTheRegistryOnAFullDisk(const std::string& arguments) {
    const std::string disk = Quoted(fullDisk_.Path());
    const std::string registry = Quoted(registry_.Folder());
    return RunProgramCommand(
        "mount -t tmpfs -o size=512k tmpfs " + disk + " && cp -a " + registry + "/. " + disk +
            " && { head -c 1G /dev/zero >" + disk + "/filler 2>/dev/null; true; } && " +
            ProgramCommand(arguments, temporary_.Path(), fullDisk_.Path()) + "; status=$?; rm " +
            disk + "/filler && cp -a " + disk + "/. " + registry + " && exit $status",
        Mounts::OfItsOwn);
  }
  enum class Mounts { Shared, OfItsOwn };
  ProcessResult RunProgramCommand(const std::string& command, Mounts mounts = Mounts::Shared) {
    RegistryReset();
    const ProcessResult result =
        mounts == Mounts::OfItsOwn ? RunCommandWithMountsOfItsOwn(command) : RunCommand(command);
    RegistryReset();
    return result;
  }
  std::string ProgramCommand(const std::string& arguments, const std::string& temporaryFolder) {
    return ProgramCommand(arguments, temporaryFolder, registry_.Folder());
  }
  std::string ProgramCommand(const std::string& arguments, const std::string& temporaryFolder,
                             const std::string& registryFolder) {
    return "cd " + Quoted(work_.Path()) + " && LOMUX_REGISTRY_DIR=" + Quoted(registryFolder) +
           " LOMUX_PRESENTER=headless QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" +
           Quoted(runtime_.Path()) + " TMPDIR=" + Quoted(temporaryFolder) + " timeout 300 " +
           Quoted(FENDRAKE_LOMUX) + " " + arguments;
  }

  // The IRmark of the return at `path` as the component gives it in this process, from
  // the same reading of the return: asked for, and written into a converted message.
  ComponentMarks MarksOfTheComponent(const std::string& path) {
    EXPECT_EQ(filing::ReadConsumerReturn(View(), path), filing::ReadOutcome::Read);
    ComPtr<_XMLConverter> converter;
    EXPECT_EQ(filing::CreateXMLConverter(converter), S_OK);
    if (!converter) return {};
    ComponentMarks marks;
    LONG window = 0;
    BstrHolder mark;
    EXPECT_EQ(converter->CalculateQxIRMarkValue(&window, mark.Out()), S_OK);
    marks.calculated = AnsiFromBstr(mark.Get());
    const TempFolder output;
    VariantHolder target(output / "message.xml");
    SHORT result = -1;
    EXPECT_EQ(converter->ConvertQxToXML(target, &result), S_OK);
    EXPECT_EQ(result, kConversionWritten);
    marks.inMessage = TextBetween(ReadFile(output / "message.xml"), "<IRmark>", "</IRmark>");
    EXPECT_THAT(presenter_.MessageBoxes(), IsEmpty());
    return marks;
  }

  TempFolder work_;
  TempFolder runtime_;
  TempFolder fullDisk_;
  RecordingPresenter presenter_;
};

std::string IRMarkRun(const std::string& path) { return Quoted("LOMUX=" + path) + " IRMARK"; }
std::string FilingRun(const std::string& path) { return Quoted("LOMUX=" + path); }

TEST_F(ProgramFilingTest, AnIRMarkRunStoresTheComponentsMarkUnderTheFilesKeyPath) {
  const std::string path = WriteReturn("My Return.qvz", ReadFile(CONSUMER_TAX_RETURN));

  const ProcessResult run = RunProgram(IRMarkRun(path));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(MessageTexts(run.output), IsEmpty()) << run.output;
  const ComponentMarks component = MarksOfTheComponent(path);
  EXPECT_EQ(StoredIRMark(path), component.calculated);
  EXPECT_EQ(StoredIRMark(path), component.inMessage);
  // No import log and no message file is left behind.
  EXPECT_THAT(work_.Entries(), IsEmpty());
  EXPECT_THAT(temporary_.Entries(), IsEmpty());

  WriteReturn("My Return.qvz", SmallReturn("1234567890", "100"));
  const ProcessResult again = RunProgram(IRMarkRun(path));
  EXPECT_EQ(again.exitCode, 0) << again.output;
  // ((tax reference 1234567890 + 2004) x 3 + 2 x 20040405 + box 18.1 100) x 100
  EXPECT_EQ(StoredIRMark(path), "374379059200");
}

// Each argument reaches the program as it was given: a path holding quotes opens, and
// the keyword in the next argument still counts.
TEST_F(ProgramFilingTest, AReturnAtAPathHoldingQuotesIsMarkedAndFiled) {
  const std::string path =
      WriteReturn(R"(Zoë's "final" return.qvz)", SmallReturn("1234567890", "100"));

  const ProcessResult marked = RunProgram(IRMarkRun(path));
  EXPECT_EQ(marked.exitCode, 0) << marked.output;
  EXPECT_THAT(MessageTexts(marked.output), IsEmpty()) << marked.output;
  EXPECT_EQ(StoredIRMark(path), "374379059200");

  // Headless, the filing dialog is closed unanswered once the return is converted.
  const ProcessResult filed =
      RunProgram(FilingRun(path) + " " + Quoted("URL=https://127.0.0.1:9/submission"));
  EXPECT_EQ(filed.exitCode, 0) << filed.output;
  EXPECT_THAT(MessageTexts(filed.output), IsEmpty()) << filed.output;
}

// A full disk under the registry: the run still reads it, stores a changed return's
// mark in the room the registry has used before, and says so, failing, when a return's
// keys need more. The status tells whoever started the run whether the mark is there.
TEST_F(ProgramFilingTest, OnAFullRegistryDiskAnIRMarkRunStoresWhatFitsAndSaysWhatDoesNot) {
  if (!CanMountADiskOfItsOwn()) {
    GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  }
  const std::string path = WriteReturn("My Return.qvz", ReadFile(CONSUMER_TAX_RETURN));
  ASSERT_EQ(RunProgram(IRMarkRun(path)).exitCode, 0);

  WriteReturn("My Return.qvz", SmallReturn("1234567890", "100"));
  const ProcessResult changed = RunProgramWithTheRegistryOnAFullDisk(IRMarkRun(path));
  EXPECT_EQ(changed.exitCode, 0) << changed.output;
  EXPECT_THAT(MessageTexts(changed.output), IsEmpty()) << changed.output;
  EXPECT_EQ(StoredIRMark(path), "374379059200");

  // Long folder names: the keys of this path need pages the hive's file does not have.
  std::filesystem::path folder = returns_.Path();
  for (char level = 'a'; level < 'a' + 15; ++level) folder /= std::string(255, level);
  std::filesystem::create_directories(folder);
  const std::string newPath = folder / "return.qvz";
  std::ofstream(newPath) << SmallReturn("1234567890", "100");
  const ProcessResult added = RunProgramWithTheRegistryOnAFullDisk(IRMarkRun(newPath));
  EXPECT_EQ(added.exitCode, 1) << added.output;
  EXPECT_THAT(MessageTexts(added.output), ElementsAreArray(EscapedAll({kNoRoomForTheIRMark})))
      << added.output;
  EXPECT_EQ(StoredIRMark(newPath), std::nullopt);
}

// A device would be read without end, a FIFO without a writer would wait for ever:
// each fails to open at once, as a file that cannot be read does.
TEST_F(ProgramFilingTest, AReturnPathThatIsNoRegularFileFailsToOpen) {
  const std::string fifo = returns_ / "return.qvz";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    const ProcessResult run = RunProgram(IRMarkRun(path));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(MessageTexts(run.output),
                ElementsAreArray(EscapedAll(
                    {kCannotOpenHomeFile, kCannotOpenThisFile, kCannotCreateTemporaryData})))
        << path;
    EXPECT_EQ(StoredIRMark(path), std::nullopt);
  }
}

// What a run breaks before it starts, besides the return it is given.
enum class Missing { Nothing, Engine, Component, TemporaryFolder, DiskSpace };

struct RoadCase {
  const char* name;
  const char* content;  // null: no file at all
  Missing missing;
  bool irmarkOnly;
  std::vector<const char*> messages;
};

void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

const std::string kValidReturn = SmallReturn("1234567890", "100");
const std::string kInvalidTaxReturn = SmallReturn("12345", "100");
// The name holds a control character, as a return imported from a printed report may.
const std::string kUnsendableReturn =
    "<qvz version=\"1\"><node id=\"1\"><node id=\"5843\">"
    "<field id=\"11434\" type=\"text\">1234567890</field>"
    "<field id=\"9061\" type=\"text\">Ms Ann A\x01" "B Other</field></node></node></qvz>";

const RoadCase kRoadCases[] = {
    {"NoFile", nullptr, Missing::Nothing, true,
     {kCannotOpenHomeFile, kCannotOpenThisFile, kCannotCreateTemporaryData}},
    {"NoFileToFile", nullptr, Missing::Nothing, false,
     {kCannotOpenHomeFile, kCannotOpenThisFile, kCannotCreateTemporaryData}},
    {"NotAReturnFile", "Dear Sirs,", Missing::Nothing, true,
     {kCannotOpenHomeFile, kCannotOpenThisFile, kCannotCreateTemporaryData}},
    {"NoRootNode", "<qvz version=\"1\" fail=\"root\"><node id=\"1\"/></qvz>", Missing::Nothing,
     true, {kCannotOpenHomeFile, kCannotOpenThisFile, kCannotCreateTemporaryData}},
    {"NoEngine", kValidReturn.c_str(), Missing::Engine, true,
     {kCannotInitialiseEngine, kCannotOpenThisFile, kCannotCreateTemporaryData}},
    {"NoComponent", kValidReturn.c_str(), Missing::Component, false, {kCannotCreateTemporaryData}},
    {"NoTemporaryFolder", kValidReturn.c_str(), Missing::TemporaryFolder, false,
     {kCannotCreateTemporaryData}},
    // The component shows the failed write itself (headless, on standard error) and
    // still answers "converted"; with no message there is nothing to submit.
    {"DiskFull", kValidReturn.c_str(), Missing::DiskSpace, false, {kCannotCreateTemporaryData}},
    {"InvalidTaxReference", kInvalidTaxReturn.c_str(), Missing::Nothing, false,
     {kInvalidTaxReference}},
    // The component names the box and writes no message; there is nothing to reinstall.
    {"BoxTextRefused", kUnsendableReturn.c_str(), Missing::Nothing, false, {kNameCannotBeSent}},
    {"BoxTextRefusedForTheIRMark", kUnsendableReturn.c_str(), Missing::Nothing, true,
     {kNameCannotBeSent}},
    // Headless, the filing dialog is closed unanswered: the road ends without a word.
    {"Filed", kValidReturn.c_str(), Missing::Nothing, false, {}},
};

class ProgramRoadTest : public ProgramFilingTest, public testing::WithParamInterface<RoadCase> {};

TEST_P(ProgramRoadTest, ShowsItsMessagesInOrderStoresNothingAndLeavesNoFile) {
  const RoadCase& c = GetParam();
  const std::string path = c.content ? WriteReturn("return.qvz", c.content) : returns_ / "none.qvz";
  auto unregister = [](REFCLSID clsid) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + TextFromGuid(clsid)).c_str());
  };
  if (c.missing == Missing::Engine) unregister(CLSID_Ostrel);
  if (c.missing == Missing::Component) unregister(CLSID_XMLConverter);
  const std::string arguments = c.irmarkOnly ? IRMarkRun(path) : FilingRun(path);

  if (c.missing == Missing::DiskSpace && !CanMountADiskOfItsOwn()) {
    GTEST_SKIP() << "this machine lets no test mount a disk of its own";
  }
  const ProcessResult run =
      c.missing == Missing::TemporaryFolder
          ? RunProgramWithTemporaryFolder(arguments, temporary_ / "no such folder")
      : c.missing == Missing::DiskSpace ? RunProgramOnAFullDisk(arguments)
                                        : RunProgram(arguments);
  // A run that neither filed nor marked its return fails; the user closing the filing
  // dialog does not.
  EXPECT_EQ(run.exitCode, c.messages.empty() ? 0 : 1) << run.output;
  EXPECT_THAT(MessageTexts(run.output), ElementsAreArray(EscapedAll(c.messages))) << run.output;
  if (c.missing == Missing::DiskSpace) {
    EXPECT_THAT(run.output, HasSubstr("No space left on device"));
  }
  EXPECT_EQ(StoredIRMark(path), std::nullopt);
  EXPECT_THAT(work_.Entries(), IsEmpty());
  EXPECT_THAT(temporary_.Entries(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, ProgramRoadTest, testing::ValuesIn(kRoadCases),
                         [](const testing::TestParamInfo<RoadCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace filing_test
