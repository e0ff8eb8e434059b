// Posting messages to the loopback Gateway over verified TLS, and what becomes of a
// failed send.

#include "filing/gateway/transport.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/tests/gateway_fixture.h"
#include "platform/text/encoding.h"

namespace {

constexpr char kPath[] = "/submission/ggsubmission.asp";

// A message of the writer's with a pound sign, which travels as UTF-8, and the
// GatewayTest element given in its header.
std::string Message(const std::string& gatewayTest) {
  return ReplaceAll(SubmissionMessage("<Amount>\xA3"
                                      "5</Amount>"),
                    "<GatewayTest>0</GatewayTest>", gatewayTest);
}

class TransportTest : public GatewayTest {
 protected:
  // An address where nothing listens any more.
  std::string ClosedAddress(const std::string& scheme) {
    const int port = StartGateway()->Port();
    return scheme + "://127.0.0.1:" + std::to_string(port) + kPath;
  }
};

TEST_F(TransportTest, PostsTheMessageAsWrittenWithTheGatewayTestSetting) {
  const struct {
    const char* element;
    const char* setting;
    const char* sent;
  } kCases[] = {
      {"<GatewayTest>0</GatewayTest>", "1", "<GatewayTest>1</GatewayTest>"},
      {"<GatewayTest>0</GatewayTest>", "", "<GatewayTest>0</GatewayTest>"},
      {"", "1", ""},
  };
  for (const auto& c : kCases) {
    RegWriteValue("GatewayTest", c.setting, SettingScope::Base);
    const auto gateway = StartGateway();
    const std::string answer = TransmitXML(Message(c.element), gateway->Url(kPath));
    EXPECT_TRUE(IsAcknowledgement(answer)) << answer;
    const auto requests = gateway->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, kPath);
    EXPECT_EQ(requests[0].Header("Content-type"), "text/xml");
    EXPECT_EQ(requests[0].body, Utf8FromAnsi(Message(c.sent))) << c.element << c.setting;
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(TransportTest, AnErrorStatusStillGivesTheAnswer) {
  Scenario scenario;
  scenario.httpStatus[RequestKind::Submission] = 500;
  const auto gateway = StartGateway(scenario);
  EXPECT_TRUE(IsAcknowledgement(TransmitXML(Message(""), gateway->Url(kPath))));
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// The status check's answer decides what is said before the message is sent again.
TEST_F(TransportTest, AFailedSendOnHttpsIsRetriedAfterAStatusCheck) {
  const struct {
    int status;
    std::vector<std::string> shown;
  } kCases[] = {
      {200, {}},
      {407,
       {"Error number: -2147220504 (800403E8)\nSource: Skeiner\nTransmitXML failed to get proxy "
        "authentication as required (but was not supplied)"}},
      {500,
       {"Error number: -2147220503 (800403E9)\nSource: Skeiner\nTransmitXML failed to get "
        "expected status - found 500"}},
  };
  for (const auto& c : kCases) {
    Scenario scenario;
    scenario.droppedConnections = 1;
    scenario.httpStatus[RequestKind::File] = c.status;
    const auto gateway = StartGateway(scenario);
    const std::size_t shownBefore = dialogs_.Shown().size();
    EXPECT_TRUE(IsAcknowledgement(TransmitXML(Message(""), gateway->Url(kPath)))) << c.status;
    EXPECT_EQ(Kinds(*gateway),
              (std::vector{RequestKind::Dropped, RequestKind::File, RequestKind::Submission}));
    ASSERT_GE(gateway->Requests().size(), 2u);
    EXPECT_EQ(gateway->Requests()[1].method, "GET");
    EXPECT_EQ(gateway->Requests()[1].target, kPath);
    const std::vector<std::string> supports = dialogs_.Supports();
    EXPECT_EQ(std::vector<std::string>(supports.begin() + shownBefore, supports.end()), c.shown)
        << c.status;
  }
}

// With no Gateway there, each failure after the silent one on https is shown, and
// the answer is empty; on plain http the first failure is shown as well.
TEST_F(TransportTest, AnUnreachableGatewayIsReportedAtEachStep) {
  const struct {
    const char* scheme;
    std::vector<std::string> steps;
  } kCases[] = {
      {"https", {"get proxy authentication", "send"}},
      {"http", {"send", "get proxy authentication", "send"}},
  };
  for (const auto& c : kCases) {
    const std::size_t shownBefore = dialogs_.Shown().size();
    EXPECT_EQ(TransmitXML(Message(""), ClosedAddress(c.scheme)), "");
    const std::vector<std::string> supports = dialogs_.Supports();
    ASSERT_EQ(supports.size() - shownBefore, c.steps.size()) << c.scheme;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(
          supports[shownBefore + i].rfind(
              "Error number: -2146697211 (800C0005)\nSource: Skeiner\nTransmitXML failed to " +
                  c.steps[i] + " - the server refused the connection",
              0),
          0u)
          << supports[shownBefore + i];
    }
  }
}

// A server whose certificate no trusted authority signed is never talked to; while
// transmitting, the first report goes to the caller.
TEST_F(TransportTest, AnUntrustedCertificateFails) {
  const auto gateway = StartGateway();
  unsetenv("LOMUX_EXTRA_CA_FILE");
  ThisThreadState().currentStage = 1;
  try {
    TransmitXML(Message(""), gateway->Url(kPath));
    ADD_FAILURE() << "an untrusted server was talked to";
  } catch (const FilingError& failure) {
    EXPECT_EQ(
        failure.description.rfind(
            "TransmitXML failed to get proxy authentication - the secure connection failed", 0),
        0u)
        << failure.description;
  }
  EXPECT_TRUE(gateway->Requests().empty());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

}  // namespace
