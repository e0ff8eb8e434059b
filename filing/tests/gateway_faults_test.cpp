// A Gateway that answers badly on the wire: each fault ends with a clear report to the
// user or a usable answer to the caller, within the transfer's time limits, and leaves
// no temporary file.

#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/direct_methods.h"
#include "filing/gateway/transport.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/filing_settings.h"
#include "filing/tests/fake_filing_dialog.h"
#include "filing/tests/gateway_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

using test_gateway::Fault;
using namespace std::chrono_literals;

constexpr char kSubmissionPath[] = "/submission/ggsubmission.asp";
constexpr char kCannotCommunicate[] =
    "We are sorry but your attempt to send us your return over the Internet has failed for "
    "the following reasons:\r\nUnable to communicate with the Inland Revenue at this time";
constexpr char kAccepted[] = "The Inland Revenue has accepted your tax return for 2004.";
constexpr char kDropped[] = "TransmitXML failed to send - the transfer failed";
constexpr char kTimedOut[] = "TransmitXML failed to send - the request timed out";
constexpr char kCutShort[] =
    "TransmitXML failed to send - the transfer failed: the answer stopped before the end of "
    "its GovTalk document";
constexpr char kAcknowledged[] =
    "The Inland Revenue acknowledges receipt of your tax return for 2004, but has not accepted or "
    "rejected it yet.";

class GatewayFaultsTest : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    setenv("TMPDIR", temporary_.Path().c_str(), 1);
    WriteFileBytes(scratch_ / "message.xml", SubmissionMessage());
  }
  void TearDown() override {
    SetTransmitTimeouts({});
    unsetenv("TMPDIR");
    GatewayTest::TearDown();
  }

  // The Gateway with the fault. Its submission address answers a GET, as the real one
  // does, so that the failed send is retried and reported as it is. The stall outlasts
  // the exchange's time limit.
  std::unique_ptr<TestGateway> StartFaulty(Fault fault, std::chrono::seconds totalLimit) {
    Scenario scenario;
    scenario.fault = fault;
    scenario.stall = 10 * totalLimit;
    scenario.files[kSubmissionPath] = "Gateway";
    // The connect limit leaves room for a slow handshake on a busy machine.
    SetTransmitTimeouts({30s, totalLimit});
    return StartGateway(scenario);
  }
  // The support text of the error dialog shown since `before`, or "" when none was.
  std::string ShownSince(std::size_t before) const {
    return dialogs_.Shown().size() > before ? dialogs_.Shown().back().support : "";
  }
  bool TemporaryFolderEmpty() const { return std::filesystem::is_empty(temporary_.Path()); }

  ScratchFolder temporary_;
};

// A send and its one retry, each within the limit, with room for slow handshakes on a
// busy machine; never the stall's full length.
void ExpectNoHang(std::chrono::steady_clock::time_point started, std::chrono::seconds limit) {
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2 * limit + 11s);
}

// An empty `report` means no error dialog at all.
void ExpectReport(const std::string& shown, const char* report) {
  if (*report) {
    EXPECT_NE(shown.find(report), std::string::npos) << shown;
  } else {
    EXPECT_EQ(shown, "");
  }
}

TEST_F(GatewayFaultsTest, SubmitDirectEndsCleanlyOnEveryFault) {
  const struct {
    Fault fault;
    const char* report;         // what the error dialog says; "" for none
    std::size_t correlationId;  // length of the CorrelationID the caller gets
    std::chrono::seconds totalLimit;
  } kCases[] = {
      {Fault::DropMidAnswer, kDropped, 0, 120s},
      {Fault::Stall, kTimedOut, 0, 2s},
      {Fault::Html, "", 0, 120s},
      {Fault::EmptyBody, "", 0, 120s},
      {Fault::HugeBody, "", 32, 120s},
      {Fault::LongCorrelationId, "", test_gateway::kLongCorrelationIdLength, 120s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    const auto gateway = StartFaulty(c.fault, c.totalLimit);
    const std::size_t shownBefore = dialogs_.Shown().size();
    PollTarget next;
    const auto started = std::chrono::steady_clock::now();
    const std::string answer = SubmitDirect(scratch_ / "message.xml", {"USER1", "pw"},
                                            gateway->Url(kSubmissionPath), next);
    ExpectNoHang(started, c.totalLimit);
    ExpectReport(ShownSince(shownBefore), c.report);
    if (*c.report) {
      EXPECT_TRUE(answer.empty());
    }
    EXPECT_EQ(next.correlationId.value_or("").size(), c.correlationId);
    EXPECT_TRUE(TemporaryFolderEmpty());
  }
}

// The whole conversation of the filing dialog; a 40 MB answer to every request would
// only repeat the case above.
TEST_F(GatewayFaultsTest, TheFilingDialogTellsTheUserOfEveryFault) {
  const struct {
    Fault fault;
    const char* report;    // what the error dialog says; "" for none
    const char* response;  // what the response box says
    std::chrono::seconds totalLimit;
  } kCases[] = {
      {Fault::DropMidAnswer, kDropped, "", 120s},
      {Fault::Stall, kTimedOut, "", 2s},
      {Fault::Html, "", kCannotCommunicate, 120s},
      {Fault::EmptyBody, "", kCannotCommunicate, 120s},
      {Fault::LongCorrelationId, "", kAccepted, 120s},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    const auto gateway = StartFaulty(c.fault, c.totalLimit);
    FakeFilingDialog dialog;
    dialog.properties.SubmitFile = scratch_ / "message.xml";
    dialog.properties.SubmitToURL = gateway->Url(kSubmissionPath);
    const std::size_t shownBefore = dialogs_.Shown().size();
    const auto started = std::chrono::steady_clock::now();
    SubmitReturn(dialog);
    ExpectNoHang(started, c.totalLimit);
    ExpectReport(ShownSince(shownBefore), c.report);
    EXPECT_EQ(dialog.responseText, c.response);
    EXPECT_TRUE(TemporaryFolderEmpty());
  }
}

// An answer that stops early with no length announced takes the road of one cut with a
// length: sent again after the status check, then reported. Nothing is kept from it: no
// attempt after the submission's answer, no filing date after the poll's.
TEST_F(GatewayFaultsTest, AnAnswerCutShortWithoutALengthIsAFailedExchange) {
  constexpr char kEarlierId[] = "EARLIER";
  constexpr char kEarlierDate[] = "30/01/2005";
  const struct {
    RequestKind cut;
    std::vector<RequestKind> conversation;
    const char* correlationId;  // saved afterwards
    const char* filingDate;
    const char* response;
  } kCases[] = {
      {RequestKind::Submission,
       {RequestKind::Submission, RequestKind::File, RequestKind::Submission}, kEarlierId,
       kEarlierDate, ""},
      {RequestKind::Poll,
       {RequestKind::Submission, RequestKind::Poll, RequestKind::File, RequestKind::Poll},
       "0000000000C0FFEE0000000000000001", "", kAcknowledged},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.cut));
    Scenario scenario;
    scenario.cutAfterQualifier = {c.cut};
    scenario.files[kSubmissionPath] = "Gateway";
    scenario.files["/poll"] = "Gateway";
    const auto gateway = StartGateway(scenario);
    RegWriteValue("USER1\\CorrelationID", kEarlierId, SettingScope::PerYear);
    RegWriteValue("USER1\\FilingDate", kEarlierDate, SettingScope::PerYear);
    FakeFilingDialog dialog;
    dialog.properties.SubmitFile = scratch_ / "message.xml";
    dialog.properties.SubmitToURL = gateway->Url(kSubmissionPath);
    const std::size_t shownBefore = dialogs_.Shown().size();
    SubmitReturn(dialog);
    EXPECT_EQ(Kinds(*gateway), c.conversation);
    ExpectReport(ShownSince(shownBefore), kCutShort);
    EXPECT_EQ(dialog.responseText, c.response);
    EXPECT_EQ(RegReadValue("USER1\\CorrelationID", SettingScope::PerYear), c.correlationId);
    EXPECT_EQ(RegReadValue("USER1\\FilingDate", SettingScope::PerYear), c.filingDate);
  }
}

}  // namespace
