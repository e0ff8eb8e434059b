// What the filing dialog shows of the Gateway's answers, and the usage statistics
// that follow a final one.

#include "filing/gateway/set_response.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/usage_statistics.h"
#include "filing/tests/fake_filing_dialog.h"
#include "filing/tests/gateway_fixture.h"
#include "tools/test_gateway/govtalk.h"

#include <chrono>

namespace {

using test_gateway::GatewayError;
using test_gateway::GovTalkHeader;

// The expected texts are spelled out here, so a change of wording in SetResponse fails these
// tests. A failure begins with kFailed. It goes on with kNoContact when no error can be listed, or
// else with the errors and then kHint.
constexpr char kFailed[] =
    "We are sorry but your attempt to send us your return over the Internet has failed for the "
    "following reasons:";
constexpr char kNoContact[] = "Unable to communicate with the Inland Revenue at this time";
constexpr char kHint[] =
    "\r\n\r\nThe most common cause of failures is an invalid tax reference. For more information "
    "click 'Help' and choose 'What tax reference should I use?'";
constexpr char kAccepted[] = "The Inland Revenue has accepted your tax return for 2004.";

const GovTalkHeader kSubmission = {"HMRC-SA-SA100", "request", "submit", ""};

// An empty list gives an error answer that names no error, which the dialog must treat like no
// answer at all.
std::string Rejection(const std::vector<GatewayError>& errors) {
  return test_gateway::ErrorAnswer(kSubmission, "C1", "https://g/poll", 1, errors);
}

std::string Acceptance() {
  return test_gateway::ResponseAnswer(kSubmission, "C1", "https://g/poll", 1);
}

// Four errors are one more than the statistics carry, while the dialog lists them all. The second
// has no location, so its "Location:" line must be left out, and the "&" in the first has to
// survive XML and be percent-encoded in a query.
const std::vector<GatewayError> kFourErrors = {
    {"3001", "/IRenvelope[1]/A", "Tax & NI"},
    {"3002", "", "second"},
    {"3003", "/B", "third"},
    {"3004", "/C", "fourth"},
};

class SetResponseTest : public GatewayTest {
 protected:
  // SetResponse takes the flag by reference and may change it, so it needs a variable. It starts
  // as false here; the tests that look at the requests call SetResponse themselves with true.
  std::string Show(const std::string& answer) {
    bool statistics = false;
    SetResponse(dialog_, answer, statistics);
    return dialog_.responseText;
  }

  FakeFilingDialog dialog_;
};

TEST_F(SetResponseTest, ARejectionListsEveryErrorWithItsFields) {
  // A blank line comes before each error and another before its text. The last case is an answer
  // outside GovTalk: a bare Error element whose schedule and box are shown in place of a location.
  const struct {
    std::string answer;
    bool usingGovTalk;
    std::string shown;
  } kCases[] = {
      {"", true, std::string(kFailed) + "\r\n" + kNoContact},
      {Rejection({}), true, std::string(kFailed) + "\r\n" + kNoContact},
      {Rejection({{"3001", "", "Tax & NI"}}), true,
       std::string(kFailed) + "\r\n\r\nError Code:3001\r\n\r\nTax & NI" + kHint},
      {Rejection(kFourErrors), true,
       std::string(kFailed) +
           "\r\n\r\nError Code:3001\r\nLocation:/IRenvelope[1]/A\r\n\r\nTax & NI"
           "\r\n\r\nError Code:3002\r\n\r\nsecond"
           "\r\n\r\nError Code:3003\r\nLocation:/B\r\n\r\nthird"
           "\r\n\r\nError Code:3004\r\nLocation:/C\r\n\r\nfourth" +
           kHint},
      {"<Error><ScheduleReference>SA101</ScheduleReference><ErrorBoxNumber>1.5</ErrorBoxNumber>"
       "<Number>5</Number><Text>t</Text></Error>",
       false,
       std::string(kFailed) +
           "\r\n\r\nSchedule Reference:SA101\r\nBox in Error:1.5\r\nError Code:5"
           "\r\n\r\nt" +
           kHint},
  };
  for (const auto& c : kCases) {
    dialog_.properties.UsingGovTalk = c.usingGovTalk;
    EXPECT_EQ(Show(c.answer), c.shown) << c.answer;
  }
}

TEST_F(SetResponseTest, AnAcceptanceStoresTheFilingDateOfTheUserTyped) {
  // The date must be stored under the name the dialog holds at the time of the call, here "USER2".
  dialog_.userName = "USER2";
  EXPECT_EQ(Show(Acceptance()), kAccepted);
  EXPECT_EQ(RegReadValue("USER2\\FilingDate", SettingScope::PerYear), "31/01/2005");
  EXPECT_EQ(Show(test_gateway::AcknowledgementAnswer(kSubmission, "C1", "https://g/poll", 1)),
            "The Inland Revenue acknowledges receipt of your tax return for 2004, but has not "
            "accepted or rejected it yet.");
}

// One request per final answer, its values percent-encoded, traced to "Stats.txt".
TEST_F(SetResponseTest, UsageStatisticsFollowAFinalAnswer) {
  // The loopback Gateway also plays the statistics host. It has to be started first, because the
  // setting needs its port.
  const auto gateway = StartGateway();
  RegWriteValue("StatisticsHost", "127.0.0.1:" + std::to_string(gateway->Port()),
                SettingScope::Base);
  // The name has no closing slash, and "Stats.txt" is looked for beside "trace", not inside it.
  SetTraceFolder(scratch_ / "trace");
  dialog_.properties.UTR = "1234567890";
  // This part of the target is the same for every answer; only the outcome and the error texts
  // after it differ.
  const std::string start =
      "/zudavizi/zudavizi.asp?rs=0&sw=Lomux%206.0&firm=nofirm&user=nouser&id=5634913623&year=2004";
  // An acceptance sends file=1, a failure file=0 with at most three texts, so "fourth" is missing
  // from the last query. "Tax & NI" becomes "Tax%20%26%20NI"; a bare "&" would start a new
  // parameter.
  const struct {
    std::string answer;
    std::string query;
  } kCases[] = {
      {Acceptance(), "&file=1"},
      {"",
       "&file=0&e1=Unable%20to%20communicate%20with%20the%20Inland%20Revenue%20at%20this%20time"},
      {Rejection(kFourErrors), "&file=0&e1=Tax%20%26%20NI&e2=second&e3=third"},
  };
  for (const auto& c : kCases) {
    // The Gateway keeps its requests from case to case, so each case checks that the number grew
    // by one.
    const std::size_t before = gateway->Requests().size();
    bool statistics = true;
    SetResponse(dialog_, c.answer, statistics);
    EXPECT_TRUE(statistics);
    const auto requests = gateway->Requests();
    // This must stop the test on a mismatch, since back() on an empty list is undefined.
    ASSERT_EQ(requests.size(), before + 1) << c.query;
    EXPECT_EQ(requests.back().kind, RequestKind::Statistics);
    EXPECT_EQ(requests.back().target, start + c.query);
    // The whole file is compared, so it may hold only the line of the latest request.
    EXPECT_EQ(ReadFileBytes(scratch_ / "Stats.txt"), gateway->Url(start + c.query) + "\r\n");
  }

  // An acknowledgement is no outcome: nothing is sent, and the caller learns so.
  bool statistics = true;
  SetResponse(dialog_, test_gateway::AcknowledgementAnswer(kSubmission, "C1", "u", 1), statistics);
  EXPECT_FALSE(statistics);
  EXPECT_EQ(gateway->Requests().size(), std::size(kCases));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// Without a statistics host nothing is sent; an unreachable one changes nothing the
// user sees.
TEST_F(SetResponseTest, UsageStatisticsNeverStandInTheWay) {
  // This Gateway runs, but no setting names it yet, so a request arriving here would mean that a
  // host had been assumed.
  const auto gateway = StartGateway();
  bool statistics = true;
  SetResponse(dialog_, Acceptance(), statistics);
  EXPECT_TRUE(gateway->Requests().empty());

  // The Gateway is gone by the end of this statement, which leaves a port where nothing listens.
  const int closedPort = StartGateway()->Port();
  RegWriteValue("StatisticsHost", "127.0.0.1:" + std::to_string(closedPort), SettingScope::Base);
  SetResponse(dialog_, Acceptance(), statistics);
  EXPECT_EQ(dialog_.responseText, kAccepted);
  EXPECT_EQ(RegReadValue("USER1\\FilingDate", SettingScope::PerYear), "31/01/2005");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// A statistics host that takes the request and never answers holds the dialog no
// longer than the statistics' own limit, and the user sees nothing of it.
TEST_F(SetResponseTest, AStalledStatisticsHostHoldsTheDialogOnlyBriefly) {
  Scenario scenario;
  scenario.stalledKinds = {RequestKind::Statistics};
  // Both times derive from the statistics' own limit: the stall is ten times that limit and the
  // test allows three, so waiting out the stall cannot pass.
  scenario.stall = 10 * UsageStatistics::kTimeouts.total;
  const auto gateway = StartGateway(scenario);
  RegWriteValue("StatisticsHost", "127.0.0.1:" + std::to_string(gateway->Port()),
                SettingScope::Base);
  const auto started = std::chrono::steady_clock::now();
  bool statistics = true;
  SetResponse(dialog_, Acceptance(), statistics);
  // Generous for a loaded machine, and far below the stall.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3 * UsageStatistics::kTimeouts.total);
  // The request did arrive, so the quick return comes from giving up on the answer and not from
  // sending nothing.
  EXPECT_EQ(Kinds(*gateway), std::vector<RequestKind>{RequestKind::Statistics});
  EXPECT_EQ(dialog_.responseText, kAccepted);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(SetResponseTest, AListAnswerFillsTheListAndTheIdentifiers) {
  const GovTalkHeader dataRequest = {"HMRC-SA-SA100", "request", "list", ""};
  const std::string answer =
      test_gateway::ListAnswer(dataRequest, "https://g/poll", 90,
                               {{"2005-01-31T10:11:12.345", "ID1", "SUBMISSION_RESPONSE"},
                                {"2005-01-30T09:00:00", "ID2", "SUBMISSION_ERROR"},
                                {"2005-01-29T08:00:00.5", "ID3", "SOMETHING_ELSE"}});
  SetResponseList(dialog_, answer);
  EXPECT_TRUE(dialog_.listShown);
  // Fractions of a second are cut off, and a status with no known wording leaves the time alone,
  // without a trailing space.
  EXPECT_EQ(dialog_.rows,
            (std::vector<std::string>{"2005-01-31T10:11:12 Acknowledged - processing complete",
                                      "2005-01-30T09:00:00 Submitted but found to be in error",
                                      "2005-01-29T08:00:00"}));
  // The identifiers begin with an empty entry, so row i belongs to entry i + 1: the selected row 0
  // is "ID1".
  EXPECT_EQ(dialog_.correlationList, (std::vector<std::string>{"", "ID1", "ID2", "ID3"}));
  EXPECT_EQ(dialog_.selectedRow, 0);
  EXPECT_TRUE(dialog_.viewEnabled);
  // The answer was built with 90, yet the dialog must hold 60: the figure is not taken over as it
  // stands.
  EXPECT_EQ(dialog_.properties.PollInterval, 60);
  EXPECT_EQ(dialog_.properties.ResponseEndPoint, "https://g/poll");
}

TEST_F(SetResponseTest, AnAnswerWithoutRecordsSaysThereAreNone) {
  // A list without records, answers of another kind and no answer at all must end in the same
  // text.
  const std::string kAnswers[] = {
      test_gateway::ListAnswer({"C", "request", "list", ""}, "https://g/poll", 1, {}),
      Acceptance(),
      test_gateway::AcknowledgementAnswer({"C", "request", "list", ""}, "", "u", 1),
      "",
  };
  for (const std::string& answer : kAnswers) {
    // A leftover identifier is put back before each call, so the list is empty afterwards only if
    // the call cleared it.
    dialog_.correlationList = {"stale"};
    SetResponseList(dialog_, answer);
    EXPECT_EQ(dialog_.responseText, "No previous responses found on Government Gateway") << answer;
    EXPECT_TRUE(dialog_.correlationList.empty());
    EXPECT_FALSE(dialog_.listShown);
  }
}

}  // namespace
