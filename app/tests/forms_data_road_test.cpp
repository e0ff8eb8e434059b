// The forms-data road end to end. A person's return is written as a forms-data file by
// forms_data_tool onto the templates of SA100 to SA109, and the online filing component
// converts it through the real FormContent, both reached only through COM and
// registered by regsvr. The same facts as a consumer return, read into the program's
// frame in this process, give the same body but where the two roads answer apart.

#include "app/filing/consumer_return.h"
#include "app/filing/xml_converter_client.h"
#include "app/tests/filing_road_fixture.h"
#include "filing/converter/form_content_interface.h"
#include "filing/tests/golden_message.h"
#include "platform/com/error_info.h"
#include "platform/tests/hive_lock_holder.h"
#include "tools/test_gateway/test_gateway.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

namespace filing_test {
namespace {

std::string Golden(const std::string& name) {
  return GoldenMessage(std::string(FORMS_DATA_FIXTURES) + "/" + name);
}

// The text of each element of the body that holds no element, by its path; an element
// after the first of its name among its siblings carries its place ("/Section6_1#1").
std::map<std::string, std::string> BodyTexts(const std::string& message) {
  pugi::xml_document document;
  document.load_string(message.c_str());
  std::map<std::string, std::string> texts;
  const auto walk = [&texts](const auto& self, const pugi::xml_node& element,
                             const std::string& path) -> void {
    std::map<std::string, int> seen;
    for (const pugi::xml_node& child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      const int index = seen[child.name()]++;
      const std::string childPath =
          path + "/" + child.name() + (index ? "#" + std::to_string(index) : "");
      if (child.first_child().type() == pugi::node_element) {
        self(self, child, childPath);
      } else {
        texts[childPath] = child.text().get();
      }
    }
  };
  walk(walk, document.document_element().child("Body"), "");
  return texts;
}

class FormsDataRoadTest : public FilingRoadTest {
 protected:
  void SetUp() override {
    FilingRoadTest::SetUp();
    // The component's folder laid out again as installed: its own data in place of the
    // tests'.
    LayOutComponent(component_.Path());
    RegisterServer(CALYX_LIBRARY);
    ASSERT_EQ(filing::CreateXMLConverter(converter_), S_OK);
  }

  // The facts of fixtures/forms_data/<name>.txt as a forms-data file.
  std::string WriteFormsData(const std::string& name) {
    const std::string path = returns_ / (name + ".qvx");
    const ProcessResult written =
        RunCommand(Quoted(FORMS_DATA_TOOL) + " write " +
                   Quoted(std::string(FORMS_DATA_FIXTURES) + "/" + name + ".txt") + " " +
                   Quoted(PERSON_FORM_TEMPLATES) + " " + Quoted(path));
    EXPECT_EQ(written.exitCode, 0) << written.output;
    return path;
  }

  HRESULT TryConvertFormsData(const std::string& formsData, SHORT& result) {
    VariantHolder source(formsData);
    VariantHolder target(Message());
    BstrHolder formsFolder = BstrFromAnsi(PERSON_FORM_TEMPLATES);
    BSTR folder = formsFolder.Get();
    VARIANT_BOOL person = VARIANT_TRUE;
    VARIANT_BOOL forInterim = VARIANT_TRUE;
    VariantHolder debug{std::string_view()};
    return converter_->ConvertFFToXMLEx(source, target, &folder, &person, &forInterim, &debug,
                                        &result);
  }

  std::string ConvertFormsData(const std::string& formsData) {
    SHORT result = -1;
    EXPECT_EQ(TryConvertFormsData(formsData, result), S_OK);
    EXPECT_EQ(result, kConversionWritten);
    return ReadFile(Message());
  }

  std::string FormsDataIRMark(const std::string& formsData) {
    VariantHolder source(formsData);
    BstrHolder formsFolder = BstrFromAnsi(PERSON_FORM_TEMPLATES);
    BSTR folder = formsFolder.Get();
    VARIANT_BOOL person = VARIANT_TRUE;
    BstrHolder mark;
    EXPECT_EQ(converter_->CalculateFFIRMarkValue(source, &folder, &person, mark.Out()), S_OK);
    return AnsiFromBstr(mark.Get());
  }

  // The consumer return read into the program's frame, converted from its window.
  HRESULT TryConvertConsumerReturn(const std::string& path, SHORT& result) {
    EXPECT_EQ(filing::ReadConsumerReturn(View(), path), filing::ReadOutcome::Read);
    VariantHolder target(Message());
    return converter_->ConvertQxToXML(target, &result);
  }

  std::string ConvertConsumerReturn(const std::string& path) {
    SHORT result = -1;
    EXPECT_EQ(TryConvertConsumerReturn(path, result), S_OK);
    EXPECT_EQ(result, kConversionWritten);
    return ReadFile(Message());
  }

  std::string ConsumerIRMark() {
    LONG window = 0;
    BstrHolder mark;
    EXPECT_EQ(converter_->CalculateQxIRMarkValue(&window, mark.Out()), S_OK);
    return AnsiFromBstr(mark.Get());
  }

  // The person's forms data with a box of SA100 set through FormContent, as any
  // program holding the form-content component may set it.
  std::string FormsDataWithBox(const std::string& formsData, const std::string& box,
                               const std::string& text) {
    ComPtr<IFormContent> content;
    EXPECT_EQ(CoCreateInstance(CLSID_FormContent, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IFormContent, content.OutVoid()),
              S_OK);
    const std::string path = returns_ / "edited.qvx";
    EXPECT_EQ(content->put_FormsFolder(BstrFromAnsi(PERSON_FORM_TEMPLATES).Get()), S_OK);
    EXPECT_EQ(content->Open(BstrFromAnsi(formsData).Get()), S_OK);
    EXPECT_EQ(content->SetCurrentForm(BstrFromAnsi("SA100").Get()), S_OK);
    EXPECT_EQ(content->SetBoxContent(BstrFromAnsi(box).Get(), 0, 0, BstrFromAnsi(text).Get()),
              S_OK);
    EXPECT_EQ(content->SaveAs(BstrFromAnsi(path).Get()), S_OK);
    return path;
  }

  // A consumer return of a tax reference and one text field, written by qvz_tool with
  // every byte of the text given as its code.
  std::string ConsumerReturnWithField(int field, const std::string& text) {
    std::string value;
    for (const char c : text) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
      value += code;
    }
    const std::string description = returns_ / "return.txt";
    std::ofstream(description, std::ios::binary | std::ios::trunc)
        << "qvz version=1\n  node id=1\n    node id=5843\n"
           "      field id=11434 type=text value=1234567890\n"
           "      field id=" << field << " type=text value=\"" << value << "\"\n";
    const std::string path = returns_ / "return.qvz";
    const ProcessResult written =
        RunCommand(Quoted(QVZ_TOOL) + " write " + Quoted(description) + " " + Quoted(path));
    EXPECT_EQ(written.exitCode, 0) << written.output;
    return path;
  }

  std::string Message() const { return output_ / "message.xml"; }

  TempFolder output_;
  ComPtr<_XMLConverter> converter_;
};

// The golden message is worked out from the filing rules of an individual's return and
// the box formats: the trade without "LastSet" is not filed, box 12.1 is filed as "Q1A"
// is empty, 19B.5 loses its bars, 22.5 becomes "M", 23.5 joins its parts, 11.14 and
// 8.U1 turn line breaks into ", " while the second pair item (8.U4) is not reshaped,
// and every tick box reads "no" unless a rule files it only when ticked.
TEST_F(FormsDataRoadTest, APersonsReturnGivesTheMessageWorkedOutByHand) {
  const std::string formsData = WriteFormsData("person");
  EXPECT_EQ(ConvertFormsData(formsData), Golden("person-expected.xml"));
  // The mark the golden message carries.
  EXPECT_EQ(FormsDataIRMark(formsData), "748758143550");
}

// ff_client, as an outside program, finds the component through the registry this
// test wrote.
TEST_F(FormsDataRoadTest, TheClientToolConvertsAndMarksAReturnThroughCOM) {
  const std::string formsData = WriteFormsData("person");
  RegistryReset();
  const std::string client = "LOMUX_REGISTRY_DIR=" + Quoted(registry_.Folder()) + " " +
                             Quoted(FF_CLIENT) + " ";
  const std::string folder = Quoted(PERSON_FORM_TEMPLATES);
  const ProcessResult converted =
      RunCommand(client + "convert " + Quoted(formsData) + " " + folder + " " + Quoted(Message()));
  EXPECT_EQ(converted.exitCode, 0) << converted.output;
  EXPECT_EQ(converted.output, "written\n");
  EXPECT_EQ(ReadFile(Message()), Golden("person-expected.xml"));
  const ProcessResult marked = RunCommand(client + "irmark " + Quoted(formsData) + " " + folder);
  EXPECT_EQ(marked.output, "748758143550\n");
  const ProcessResult failed =
      RunCommand(client + "irmark " + Quoted(returns_ / "missing.qvx") + " " + folder);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_THAT(failed.output, testing::HasSubstr("CalculateFFIRMarkValue failed: "));
}

// Each failure a user of ff_client can meet by accident says what is wrong and what to
// do, and ends the tool with status 1.
TEST_F(FormsDataRoadTest, TheClientToolSaysWhatToDoWhenItCannotGoOn) {
  const std::string formsData = WriteFormsData("person");
  const std::string whole = ReadFile(formsData);
  const std::string cut = returns_ / "cut.qvx";
  std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
  TempFolder noTemplates;
  TempFolder emptyRegistry;
  // A folder whose name a shell must be given in quotes.
  TempFolder registries;
  const std::string filingOnly = registries / "filing only";
  const ProcessResult registered = RunCommand("LOMUX_REGISTRY_DIR=" + Quoted(filingOnly) + " " +
                                              Quoted(LOMUX_REGSVR) + " " +
                                              Quoted(SKEINER_LIBRARY));
  ASSERT_EQ(registered.exitCode, 0) << registered.output;
  RegistryReset();
  const auto command = [](const std::string& registry, const std::string& library) {
    return "    LOMUX_REGISTRY_DIR=" + Quoted(registry) + " " + Quoted(LOMUX_REGSVR) + " " +
           Quoted(library);
  };
  const std::string notRegistered = "cannot be created: CLSIDFromProgID failed: 800401F3\n";
  struct Case {
    const char* name;
    std::string registry;
    std::string formsData;
    std::string formsFolder;
    std::string said;
  };
  const Case kCases[] = {
      {"nothing registered", emptyRegistry.Path(), formsData, PERSON_FORM_TEMPLATES,
       "ff_client: the online filing component (Skeiner's XMLConverter) " + notRegistered +
           "the form-content component (Calyx's FormContent) " + notRegistered +
           "Register them with:\n" + command(emptyRegistry.Path(), SKEINER_LIBRARY) + "\n" +
           command(emptyRegistry.Path(), CALYX_LIBRARY) + "\n"},
      {"the form-content component not registered", filingOnly, formsData,
       PERSON_FORM_TEMPLATES,
       "ff_client: the form-content component (Calyx's FormContent) " + notRegistered +
           "Register it with:\n" + command(filingOnly, CALYX_LIBRARY) + "\n"},
      {"no forms-data file", registry_.Folder(), returns_ / "missing.qvx", PERSON_FORM_TEMPLATES,
       "Invalid filename '" + returns_ / "missing.qvx" +
           "' (the file cannot be read: No such file or directory)"},
      {"no template in the forms folder", registry_.Folder(), formsData, noTemplates.Path(),
       "because - UnknownForm 'sa100.qvf' (not loaded from the forms folder '" +
           noTemplates.Path() + "')"},
      {"a file cut short", registry_.Folder(), cut, PERSON_FORM_TEMPLATES,
       "because - XML Error:- Unable to open file\nThe file is cut short or malformed: "
       "Unexpected end of input at line "},
  };
  const auto irmark = [](const std::string& registry, const std::string& file,
                         const std::string& folder) {
    return RunCommand("LOMUX_REGISTRY_DIR=" + Quoted(registry) + " " + Quoted(FF_CLIENT) +
                      " irmark " + Quoted(file) + " " + Quoted(folder));
  };
  std::string formContentMissing;
  for (const Case& c : kCases) {
    const ProcessResult run = irmark(c.registry, c.formsData, c.formsFolder);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_THAT(run.output, testing::HasSubstr(c.said)) << c.name;
    if (c.registry == filingOnly) formContentMissing = run.output;
  }

  // The command it gives, run as it stands, registers what was missing.
  const std::string given =
      formContentMissing.substr(formContentMissing.rfind('\n', formContentMissing.size() - 2) + 1);
  ASSERT_EQ(RunCommand(given).exitCode, 0) << given;
  EXPECT_EQ(irmark(filingOnly, formsData, PERSON_FORM_TEMPLATES).output, "748758143550\n");
}

// A registry another program holds, or one that cannot be opened, says nothing of what
// is registered: ff_client says why and gives no regsvr advice, which only a class that
// is not there gets.
TEST_F(FormsDataRoadTest, TheClientToolTellsARegistryInUseOrUnusableFromOneWithoutTheComponents) {
  const std::string formsData = WriteFormsData("person");
  const std::string unmade = formsData + "/registry";
  struct Case {
    std::string registry;
    std::string reason;
  };
  const Case kCases[] = {
      {registry_.Folder(),
       "the registry is in use by another program; try again when that program has finished"},
      {unmade, "cannot make the registry folder " + unmade + ": Not a directory"},
  };
  RegistryReset();
  const HiveLockHolder holder(registry_.Folder(), "classes_root.db", "BEGIN EXCLUSIVE");
  for (const Case& c : kCases) {
    const ProcessResult run =
        RunCommand("LOMUX_REGISTRY_DIR=" + Quoted(c.registry) + " " + Quoted(FF_CLIENT) +
                   " irmark " + Quoted(formsData) + " " + Quoted(PERSON_FORM_TEMPLATES));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "ff_client: the online filing component (Skeiner's XMLConverter) cannot be "
              "created: CLSIDFromProgID failed: cannot read the registration of ProgID "
              "Skeiner.XMLConverter (" + c.reason + ")\n");
  }
}

// ff_client files a return to the Gateway and exits with 0 only when the final answer
// accepts it; it says "submitted" only for an acknowledgement that names a correlation
// ID. A refusal ends it with 1 and says why.
TEST_F(FormsDataRoadTest, TheClientToolExitsWithZeroOnlyWhenTheGatewayAcceptsTheReturn) {
  using namespace test_gateway;
  const std::string formsData = WriteFormsData("person");
  RegistryReset();
  Scenario refused;
  refused.acknowledgements = 0;
  refused.finalAnswer = FinalAnswer::Rejected;
  refused.errors = {{"1046", "", "Authentication Failure"}};
  Scenario htmlPage;
  htmlPage.fault = Fault::Html;
  htmlPage.httpStatus[RequestKind::Submission] = 503;
  Scenario emptyAnswer;
  emptyAnswer.fault = Fault::EmptyBody;
  emptyAnswer.httpStatus[RequestKind::Submission] = 500;
  Scenario htmlPageOk;
  htmlPageOk.fault = Fault::Html;
  struct Case {
    const char* name;
    Scenario scenario;
    int exitCode;
    std::string output;  // a regular expression for the whole output
  };
  const Case kCases[] = {
      {"accepted", {}, 0,
       "^submitted: correlation ID [0-9A-F]+\n<\\?xml.*<Qualifier>response</Qualifier>.*"
       "</GovTalkMessage>\n\n$"},
      {"a GovTalk error", refused, 1,
       "^<\\?xml.*<Qualifier>error</Qualifier>.*</GovTalkMessage>\n\n"
       "ff_client: the Gateway refused the return:\n"
       "    error 1046: Authentication Failure\n$"},
      {"an HTML page with 503", htmlPage, 1,
       "^ff_client: SubmitDirect failed: SubmitDirect failed to read the answer's GovTalk "
       "message - the Gateway answered with HTTP status 503 and no GovTalk message\n$"},
      {"an empty answer with 500", emptyAnswer, 1,
       "^ff_client: SubmitDirect failed: SubmitDirect failed to read the answer's GovTalk "
       "message - the Gateway answered with HTTP status 500 and no GovTalk message\n$"},
      {"an HTML page with 200", htmlPageOk, 1,
       "^<html><head><title>Service Unavailable</title></head>"
       "<body><h1>Service Unavailable</h1></body></html>\n"
       "ff_client: the Gateway's answer is no GovTalk message\n$"},
  };
  for (const Case& c : kCases) {
    const TestGateway gateway(c.scenario);
    const ProcessResult filed =
        RunCommand("LOMUX_REGISTRY_DIR=" + Quoted(registry_.Folder()) + " " + Quoted(FF_CLIENT) +
                   " file " + Quoted(formsData) + " " + Quoted(PERSON_FORM_TEMPLATES) + " " +
                   Quoted(gateway.Url("/submission")) + " USER password");
    EXPECT_EQ(filed.exitCode, c.exitCode) << c.name;
    EXPECT_THAT(filed.output, testing::MatchesRegex(c.output)) << c.name;
  }
}

// Starts `arguments`, standard input read from `input` and the output written to
// `output`, and gives its process.
pid_t Start(const std::vector<std::string>& arguments, const std::string& input,
            const std::string& output) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = -1;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Every user of the machine reads a process's arguments. ff_client takes the password
// from standard input for "-", and wipes one given as an argument from its arguments:
// neither is in /proc/<pid>/cmdline while the filing waits on the Gateway, which still
// receives it.
TEST_F(FormsDataRoadTest, TheClientToolKeepsThePasswordOutOfItsArguments) {
  const std::string formsData = WriteFormsData("person");
  RegistryReset();
  const std::string password = "Sesame-4821";
  const std::string passwordFile = returns_ / "password.txt";
  std::ofstream(passwordFile) << password << "\n";
  const struct {
    std::string given;
    std::string input;
  } kCases[] = {{"-", passwordFile}, {password, "/dev/null"}};
  for (const auto& c : kCases) {
    const test_gateway::TestGateway gateway(test_gateway::Scenario{});
    const std::string output = returns_ / "ff_client.out";
    const pid_t client = Start({FF_CLIENT, "file", formsData, PERSON_FORM_TEMPLATES,
                                gateway.Url("/submission"), "USER", c.given},
                               c.input, output);
    ASSERT_GT(client, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (gateway.Requests().empty() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string arguments = ReadFile("/proc/" + std::to_string(client) + "/cmdline");
    int status = -1;
    ASSERT_EQ(waitpid(client, &status, 0), client);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << c.given << ReadFile(output);
    EXPECT_THAT(arguments, testing::HasSubstr("USER")) << c.given;
    EXPECT_THAT(arguments, testing::Not(testing::HasSubstr(password))) << c.given;
    const auto requests = gateway.Requests();
    ASSERT_FALSE(requests.empty()) << c.given;
    EXPECT_THAT(requests.front().body, testing::HasSubstr(">" + password + "<")) << c.given;
  }
}

// Each tool that prints its result says so when its standard output cannot take it, and
// ends with 1; ff_client still names the correlation ID of the return it has filed.
TEST_F(FormsDataRoadTest, EveryToolSaysSoWhenItsOutputCannotBeWritten) {
  const std::string formsData = WriteFormsData("person");
  RegistryReset();
  const test_gateway::TestGateway gateway(test_gateway::Scenario{});
  const std::string registry = "LOMUX_REGISTRY_DIR=" + Quoted(registry_.Folder()) + " ";
  const std::string client = registry + Quoted(FF_CLIENT) + " ";
  const std::string forms = Quoted(formsData) + " " + Quoted(PERSON_FORM_TEMPLATES);
  const std::string lost = ": cannot write the output: No space left on device\n$";
  struct Case {
    const char* name;
    std::string command;
    std::string said;  // a regular expression for what is said on standard error
  };
  const Case kCases[] = {
      {"qvz_tool dump", Quoted(QVZ_TOOL) + " dump " + Quoted(CONSUMER_FORMS_DATA_TWIN),
       "^qvz_tool" + lost},
      {"ff_client convert", client + "convert " + forms + " " + Quoted(Message()),
       "^ff_client" + lost},
      {"ff_client irmark", client + "irmark " + forms, "^ff_client" + lost},
      {"ff_client file",
       client + "file " + forms + " " + Quoted(gateway.Url("/submission")) + " USER password",
       "^ff_client: submitted: correlation ID [0-9A-F]+\nff_client" + lost},
      {"regsvr", registry + Quoted(LOMUX_REGSVR) + " " + Quoted(CALYX_LIBRARY),
       "^regsvr" + lost},
      {"TestGateway", Quoted(TEST_GATEWAY_PROGRAM) + " </dev/null", "^TestGateway" + lost},
  };
  for (const Case& c : kCases) {
    const ProcessResult run = RunCommand("{ " + c.command + " >/dev/full; }");
    EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
    EXPECT_THAT(run.output, testing::MatchesRegex(c.said)) << c.name;
  }
}

// Elements that the two roads file differently for the same facts: absent (nullptr) on
// one road and present on the other, or of other texts.
struct ApartElement {
  const char* path;
  const char* formsData;
  const char* program;
};

const ApartElement kApart[] = {
    // The forms-data road always files its returns as an agent's.
    {"/IRenvelope/SA100/BoxSender", "Agent", "Individual"},
    // Filed from forms data only when one of the two is ticked or the husband's name
    // or date of marriage (16.12, 16.13) is given; the program files them by its
    // spouse row's sex alone.
    {"/IRenvelope/SA100/Box16_10", nullptr, "no"},
    {"/IRenvelope/SA100/Box16_11", nullptr, "no"},
};

TEST_F(FormsDataRoadTest, TheSameFactsFromTheProgramFileTheSameBodyButWhereTheRoadsAnswerApart) {
  std::map<std::string, std::string> formsData =
      BodyTexts(ConvertFormsData(WriteFormsData("twin")));
  std::map<std::string, std::string> program =
      BodyTexts(ConvertConsumerReturn(CONSUMER_FORMS_DATA_TWIN));
  ASSERT_GT(formsData.size(), 40u);
  for (const ApartElement& apart : kApart) {
    for (const auto& [road, expected] :
         {std::pair{&formsData, apart.formsData}, std::pair{&program, apart.program}}) {
      const auto found = road->find(apart.path);
      if (expected == nullptr) {
        EXPECT_EQ(found, road->end()) << apart.path;
      } else {
        EXPECT_TRUE(found != road->end() && found->second == expected) << apart.path;
      }
      if (found != road->end()) road->erase(found);
    }
  }
  EXPECT_EQ(formsData, program);
}

std::string ErrorDescription() {
  ComPtr<IErrorInfo> error;
  BstrHolder description;
  if (GetErrorInfo(0, error.Out()) == S_OK) error->GetDescription(description.Out());
  return AnsiFromBstr(description.Get());
}

// A text in a box, on each road: a character that XML forbids fails the conversion
// with a description naming the form, the box and the character's code, and no message
// is written; the texts a message can carry are filed byte for byte as they always were.
TEST_F(FormsDataRoadTest, ABoxTextNoMessageCanCarryFailsNamingItsBoxOnBothRoads) {
  struct Case {
    const char* box;
    int field;          // the consumer return's field that files the box
    std::string text;   // single-byte
    std::string filed;  // the box's element in the message (UTF-8); empty when refused
    int code;           // the character refused
  };
  const Case kCases[] = {
      {"F300", 9061, "Ms Ann A\x01" "B Other", "", 1},
      {"F300", 9061, "\x01\x0B\x1F", "", 1},
      {"F300", 9061, "Ms Ann\bOther", "", 8},
      {"22.1", 5203, "0113\x0C" "496", "", 12},
      {"22.1", 5203, "0113 496\x1B[0m", "", 27},
      {"F300", 9061, "Ms\tAnn <Other> & \"Co\" 'Ltd'",
       "<BoxF300>Ms\tAnn &lt;Other&gt; &amp; \"Co\" 'Ltd'</BoxF300>", 0},
      {"F300", 9061, "Zo\xEB \xD8 \xA3" "5 \x80 \xFF",
       "<BoxF300>Zo\u00EB \u00D8 &#163;5 \u20AC \u00FF</BoxF300>", 0},
      {"22.1", 5203, "0113\r\n496", "<Box22_1>0113\r\n496</Box22_1>", 0},
  };
  const std::string formsData = WriteFormsData("person");
  for (const Case& c : kCases) {
    const std::string name = std::string(c.box) + " '" + c.text + "'";
    for (const bool consumerRoad : {false, true}) {
      std::filesystem::remove(Message());
      SHORT result = -1;
      const HRESULT converted =
          consumerRoad
              ? TryConvertConsumerReturn(ConsumerReturnWithField(c.field, c.text), result)
              : TryConvertFormsData(FormsDataWithBox(formsData, c.box, c.text), result);
      const std::string road = consumerRoad ? " from the program" : " from forms data";
      if (c.filed.empty()) {
        EXPECT_EQ(converted, kBoxTextRefused) << name << road;
        EXPECT_EQ(ErrorDescription(), "GetBoxContent failed to check the text of SA100 box " +
                                          std::string(c.box) + " - it holds character code " +
                                          std::to_string(c.code) +
                                          ", which no GovTalk message can carry")
            << name << road;
        EXPECT_FALSE(std::filesystem::exists(Message())) << name << road;
        EXPECT_THAT(output_.Entries(), testing::IsEmpty()) << name << road;
      } else {
        EXPECT_EQ(converted, S_OK) << name << road;
        EXPECT_THAT(ReadFile(Message()), testing::HasSubstr(c.filed)) << name << road;
      }
    }
  }

  // An outside program is told the same, and ends with status 1.
  std::filesystem::remove(Message());
  const std::string refused = FormsDataWithBox(formsData, "F300", kCases[0].text);
  RegistryReset();
  const ProcessResult client =
      RunCommand("LOMUX_REGISTRY_DIR=" + Quoted(registry_.Folder()) + " " + Quoted(FF_CLIENT) +
                 " convert " + Quoted(refused) + " " + Quoted(PERSON_FORM_TEMPLATES) + " " +
                 Quoted(Message()));
  EXPECT_EQ(client.exitCode, 1);
  EXPECT_EQ(client.output,
            "ff_client: ConvertFFToXMLEx failed: GetBoxContent failed to check the text of SA100 "
            "box F300 - it holds character code 1, which no GovTalk message can carry\n");
  EXPECT_FALSE(std::filesystem::exists(Message()));
}

// None of the elements apart is a box of the IRmark.
TEST_F(FormsDataRoadTest, TheSameFactsFromTheProgramGiveTheSameIRMark) {
  const std::string formsDataMark = FormsDataIRMark(WriteFormsData("twin"));
  ASSERT_EQ(filing::ReadConsumerReturn(View(), CONSUMER_FORMS_DATA_TWIN),
            filing::ReadOutcome::Read);
  EXPECT_FALSE(formsDataMark.empty());
  EXPECT_EQ(formsDataMark, ConsumerIRMark());
}

}  // namespace
}  // namespace filing_test
