// The filing road in a real window: the program started on a return with "URL="
// pointing at the loopback Gateway, on a private X display, its filing dialog driven
// with the mouse and keyboard as a user drives it.

#include "app/filing/consumer_return.h"
#include "app/filing/xml_converter_client.h"
#include "app/tests/filing_road_fixture.h"
#include "app/tests/xvfb_display.h"
#include "tools/test_gateway/temp_folder.h"
#include "tools/test_gateway/test_certificates.h"
#include "tools/test_gateway/test_gateway.h"

#include <gmock/gmock.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <sstream>
#include <thread>

namespace filing_test {
namespace {

using test_gateway::FinalAnswer;
using test_gateway::RequestKind;
using test_gateway::Scenario;
using test_gateway::TestGateway;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using namespace std::chrono_literals;

constexpr char kSubmissionPath[] = "/submission/ggsubmission.asp";
constexpr char kFirstId[] = "0000000000C0FFEE0000000000000001";
constexpr char kSettingsKey[] = "Software\\Morvex Works\\Lomux";

// Points in the dialog's client area, in pixels: the middles of its controls.
struct Point {
  int x;
  int y;
};
constexpr Point kUserName = {140, 75};
constexpr Point kPassword = {140, 115};
constexpr Point kContinue = {284, 124};
constexpr Point kCopy = {152, 388};
constexpr Point kClose = {332, 388};
constexpr int kDialogWidth = 379;

bool HaveProgram(const char* name) {
  return RunCommand(std::string("command -v ") + name + " >/dev/null").exitCode == 0;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// A named string value under HKEY_CURRENT_USER; empty when there is none.
std::string UserValue(const std::string& key, const char* name) {
  RegistryReset();
  HKEY opened = nullptr;
  if (RegOpenKeyA(HKEY_CURRENT_USER, key.c_str(), &opened) != ERROR_SUCCESS) return {};
  char value[512] = {};
  DWORD size = sizeof value;
  const LONG result =
      RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(opened);
  return result == ERROR_SUCCESS ? std::string(value) : std::string();
}

void SetUserValue(const std::string& key, const char* name, const std::string& value) {
  HKEY created = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, key.c_str(), &created), ERROR_SUCCESS);
  RegSetValueExA(created, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(created);
}

// The per-year key the settings were written under: the settings key's one sub-key.
std::string YearKey() {
  RegistryReset();
  HKEY opened = nullptr;
  if (RegOpenKeyA(HKEY_CURRENT_USER, kSettingsKey, &opened) != ERROR_SUCCESS) return {};
  char name[64] = {};
  DWORD size = sizeof name;
  const LONG result = RegEnumKeyExA(opened, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(opened);
  return result == ERROR_SUCCESS ? std::string(kSettingsKey) + "\\" + name : std::string();
}

class ProgramWindowFilingTest : public FilingRoadTest {
 protected:
  static void SetUpTestSuite() {
    certificateFolder_ = std::make_unique<test_gateway::TempFolder>("lomux-window-gateway");
    certificates_ = test_gateway::MakeTestCertificates(certificateFolder_->Path());
  }
  static void TearDownTestSuite() { certificateFolder_.reset(); }

  void SetUp() override {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool") || !HaveProgram("xclip") ||
        !HaveProgram("import")) {
      GTEST_SKIP() << "Xvfb, xdotool, xclip and ImageMagick's import are needed to drive the "
                      "program's window; scripts/setup.sh installs them";
    }
    display_ = std::make_unique<XvfbDisplay>();
    if (!display_->Started()) GTEST_SKIP() << "Xvfb could not start a display here";
    FilingRoadTest::SetUp();
    // The whole message the component ships with, not the tests' small control files:
    // the Gateway tells requests apart by their header.
    LayOutComponent(component_.Path());
  }

  std::unique_ptr<TestGateway> StartGateway(Scenario scenario) {
    auto gateway = std::make_unique<TestGateway>(std::move(scenario), certificates_);
    SetUserValue(kSettingsKey, "StatisticsHost", "127.0.0.1:" + std::to_string(gateway->Port()));
    return gateway;
  }

  // The program on the display, filing `path` to the Gateway's submission address.
  std::future<ProcessResult> StartProgram(const std::string& path, const TestGateway& gateway,
                                          const std::string& presenter = "") {
    RegistryReset();
    // The X keyboard library hands strndup a buffer with no terminating NUL, which is
    // legal; the strict string checks of the sanitizer would report it as an overflow.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string sanitizerOptions =
        std::string(sanitizer ? sanitizer : "") + ":strict_string_checks=0";
    const std::string command =
        "cd " + Quoted(work_.Path()) + " && ASAN_OPTIONS=" + Quoted(sanitizerOptions) +
        " LOMUX_REGISTRY_DIR=" + Quoted(registry_.Folder()) +
        " LOMUX_PRESENTER=" + presenter + " QT_QPA_PLATFORM=xcb DISPLAY=" + display_->Name() +
        " LOMUX_EXTRA_CA_FILE=" + Quoted(certificates_.caFile.string()) +
        " XDG_RUNTIME_DIR=" + Quoted(runtime_.Path()) + " TMPDIR=" + Quoted(temporary_.Path()) +
        " timeout 180 " + Quoted(FENDRAKE_LOMUX) + " " + Quoted("LOMUX=" + path) + " " +
        Quoted("URL=" + gateway.Url(kSubmissionPath));
    return std::async(std::launch::async, [command] { return RunCommand(command); });
  }

  ProcessResult X(const std::string& arguments) const {
    return RunCommand("DISPLAY=" + display_->Name() + " " + arguments);
  }

  // The filing dialog's window: the program's visible window of the dialog's width.
  std::string WaitForDialog() const {
    for (auto until = std::chrono::steady_clock::now() + 90s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
      std::istringstream ids(X("xdotool search --onlyvisible --name '^Fendrake Lomux$'").output);
      for (std::string id; std::getline(ids, id);) {
        if (X("xdotool getwindowgeometry --shell " + id).output.find(
                "WIDTH=" + std::to_string(kDialogWidth) + "\n") != std::string::npos) {
          return id;
        }
      }
    }
    return {};
  }

  void Click(const std::string& window, Point at, const std::string& then = "") const {
    X("xdotool mousemove --window " + window + " " + std::to_string(at.x) + " " +
      std::to_string(at.y) + " click 1 sleep 0.3 " + then);
  }

  static void WaitForRequests(const TestGateway& gateway, std::size_t count) {
    for (auto until = std::chrono::steady_clock::now() + 60s;
         gateway.Requests().size() < count && std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(100ms);
    }
  }

  // What the dialog shows in its response box, as the user copies it out.
  std::string CopiedResponse(const std::string& window) const {
    Click(window, kCopy);
    return X("xclip -o -selection clipboard").output;
  }

  // The message the program sends: the return converted here, the credentials filled.
  std::string ExpectedSubmission(const std::string& path) {
    EXPECT_EQ(filing::ReadConsumerReturn(View(), path), filing::ReadOutcome::Read);
    ComPtr<_XMLConverter> converter;
    EXPECT_EQ(filing::CreateXMLConverter(converter), S_OK);
    if (!converter) return {};
    const TempFolder output;
    VariantHolder target(output / "message.xml");
    SHORT result = -1;
    EXPECT_EQ(converter->ConvertQxToXML(target, &result), S_OK);
    const std::string message = ReadFile(output / "message.xml");
    return Replaced(Replaced(message, "USERPIN", "USER1"), "USERPWD", "SECRET");
  }

  inline static std::unique_ptr<test_gateway::TempFolder> certificateFolder_;
  inline static test_gateway::TestCertificates certificates_;
  std::unique_ptr<XvfbDisplay> display_;
  TempFolder work_;
  TempFolder runtime_;
};

std::vector<RequestKind> Kinds(const TestGateway& gateway) {
  std::vector<RequestKind> kinds;
  for (const auto& request : gateway.Requests()) kinds.push_back(request.kind);
  return kinds;
}

TEST_F(ProgramWindowFilingTest, AUserFilesAReturnAndSeesItAccepted) {
  const std::string path = WriteReturn("return.qvz", ReadFile(CONSUMER_TAX_RETURN));
  const std::string expected = ExpectedSubmission(path);
  Scenario scenario;
  scenario.acknowledgements = 1;
  scenario.pollInterval = 1;
  const auto gateway = StartGateway(scenario);
  auto program = StartProgram(path, *gateway);

  const std::string dialog = WaitForDialog();
  ASSERT_FALSE(dialog.empty()) << "the filing dialog never came up";
  // Typed letters become capitals: the user ID and password go out as USER1 and SECRET.
  Click(dialog, kUserName, "type --delay 30 user1");
  Click(dialog, kPassword, "type --delay 30 secret");
  Click(dialog, kContinue);
  WaitForRequests(*gateway, 4);
  EXPECT_THAT(Kinds(*gateway), ElementsAre(RequestKind::Submission, RequestKind::Poll,
                                           RequestKind::Deletion, RequestKind::Statistics));
  const auto requests = gateway->Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].body, expected);
  // The poll and the delete are the shipped requests for the acknowledged submission,
  // sent to the endpoint its acknowledgement named.
  const std::string filled = "<CorrelationID>" + std::string(kFirstId) + "</CorrelationID>";
  EXPECT_EQ(requests[1].body, Replaced(ReadFile(FILING_DATA "/Submission_Poll.xml"),
                                       "<CorrelationID></CorrelationID>", filled));
  EXPECT_EQ(requests[2].body, Replaced(ReadFile(FILING_DATA "/Delete_Request.xml"),
                                       "<CorrelationID></CorrelationID>", filled));
  EXPECT_EQ(requests[1].target, "/poll");
  EXPECT_EQ(requests[2].target, "/poll");
  EXPECT_THAT(CopiedResponse(dialog), HasSubstr("has accepted your tax return"));
  X("import -window root " + Quoted(SCREENSHOT_FOLDER "/filing_dialog_accepted.png"));
  Click(dialog, kClose);

  const ProcessResult run = program.get();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, testing::Not(HasSubstr("SECRET")));
  EXPECT_EQ(YearKey(), std::string(kSettingsKey) + "\\2004");
  const std::string user = YearKey() + "\\USER1";
  EXPECT_EQ(UserValue(user, "UTR"), "1234567890");
  EXPECT_EQ(UserValue(user, "CorrelationID"), kFirstId);
  EXPECT_THAT(UserValue(user, "FilingDate"), MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4}"));
  EXPECT_THAT(temporary_.Entries(), IsEmpty());
  EXPECT_THAT(work_.Entries(), IsEmpty());
}

TEST_F(ProgramWindowFilingTest, ARejectionShowsTheGatewaysErrors) {
  const std::string path = WriteReturn("return.qvz", ReadFile(CONSUMER_TAX_RETURN));
  Scenario scenario;
  scenario.acknowledgements = 0;
  scenario.finalAnswer = FinalAnswer::Rejected;
  scenario.errors = {{"1046", "", "Authentication Failure"}};
  const auto gateway = StartGateway(scenario);
  auto program = StartProgram(path, *gateway);

  const std::string dialog = WaitForDialog();
  ASSERT_FALSE(dialog.empty()) << "the filing dialog never came up";
  Click(dialog, kUserName, "type --delay 30 user1");
  Click(dialog, kPassword, "type --delay 30 wrong");
  Click(dialog, kContinue);
  WaitForRequests(*gateway, 2);
  EXPECT_THAT(CopiedResponse(dialog), HasSubstr("Authentication Failure"));
  X("import -window root " + Quoted(SCREENSHOT_FOLDER "/filing_dialog_rejected.png"));
  Click(dialog, kClose);
  EXPECT_EQ(program.get().exitCode, 0);
  EXPECT_EQ(gateway->Requests().front().kind, RequestKind::Submission);
}

// The program's own message box says so; the Gateway hears nothing, and the run fails.
TEST_F(ProgramWindowFilingTest, AnInvalidTaxReferenceNeverReachesTheGateway) {
  const std::string path = WriteReturn("return.qvz", SmallReturn("12345", "100"));
  const auto gateway = StartGateway({});
  const ProcessResult run = StartProgram(path, *gateway, "headless").get();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("The Tax Reference that you have entered is invalid"));
  EXPECT_THAT(gateway->Requests(), IsEmpty());
  EXPECT_THAT(temporary_.Entries(), IsEmpty());
}

// The message file holds the taxpayer's data: ending the program while the dialog waits
// for the user removes its folder too, by any stop signal, and by a logout's SIGTERM
// with SIGHUP right behind it.
TEST_F(ProgramWindowFilingTest, EndingTheProgramDuringTheDialogLeavesNoMessageFile) {
  const std::string path = WriteReturn("return.qvz", ReadFile(CONSUMER_TAX_RETURN));
  const auto gateway = StartGateway({});
  const std::vector<int> kStops[] = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGTERM, SIGHUP}};
  for (const std::vector<int>& stop : kStops) {
    SCOPED_TRACE(testing::PrintToString(stop));
    auto program = StartProgram(path, *gateway);
    const std::string dialog = WaitForDialog();
    ASSERT_FALSE(dialog.empty()) << "the filing dialog never came up";
    EXPECT_THAT(temporary_.Entries(), testing::Contains(testing::EndsWith("/XMLOut.xml")));
    const int pid = std::atoi(X("xdotool getwindowpid " + dialog).output.c_str());
    ASSERT_GT(pid, 0);
    for (const int signalNumber : stop) ASSERT_EQ(kill(pid, signalNumber), 0);
    // Whichever of them the program takes first ends it.
    std::vector<int> statuses;
    for (const int signalNumber : stop) statuses.push_back(128 + signalNumber);
    EXPECT_THAT(statuses, testing::Contains(program.get().exitCode));
    EXPECT_THAT(temporary_.Entries(), IsEmpty());
  }
  EXPECT_THAT(gateway->Requests(), IsEmpty());
}

// A run killed outright cannot remove its folder; the next run does.
TEST_F(ProgramWindowFilingTest, TheNextRunRemovesTheFolderOfAKilledRun) {
  const auto gateway = StartGateway({});
  auto killed = StartProgram(WriteReturn("return.qvz", ReadFile(CONSUMER_TAX_RETURN)), *gateway);
  const std::string dialog = WaitForDialog();
  ASSERT_FALSE(dialog.empty()) << "the filing dialog never came up";
  const int pid = std::atoi(X("xdotool getwindowpid " + dialog).output.c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  EXPECT_EQ(killed.get().exitCode, 128 + SIGKILL);
  EXPECT_THAT(temporary_.Entries(), testing::Contains(testing::EndsWith("/XMLOut.xml")));

  const ProcessResult next =
      StartProgram(WriteReturn("next.qvz", SmallReturn("12345", "100")), *gateway, "headless")
          .get();
  EXPECT_EQ(next.exitCode, 1) << next.output;
  EXPECT_THAT(temporary_.Entries(), IsEmpty());
}

}  // namespace
}  // namespace filing_test
