// The user ID and password travel only where nobody on the way can read them: over
// https, or over http to this machine. Every request goes to a transport that records
// it, so that no request of these tests leaves the machine.

#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/direct_methods.h"
#include "filing/gateway/filing_settings.h"
#include "filing/tests/fake_filing_dialog.h"
#include "filing/tests/gateway_fixture.h"
#include "platform/net/transport.h"

#include <functional>

namespace {

constexpr char kPassword[] = "S3cret&<pw>";

// Sees every attempt and answers none of them with a Gateway's answer.
class RecordingTransport final : public net::Transport {
 public:
  net::NetResult Exchange(const net::OutgoingRequest& request,
                          net::IncomingAnswer& answer) override {
    attempts.push_back(request);
    answer.status = 200;
    return {};
  }
  std::vector<net::OutgoingRequest> attempts;
};

class CredentialsRouteTest : public GatewayTest {
 protected:
  void SetUp() override {
    GatewayTest::SetUp();
    WriteFileBytes(scratch_ / "message.xml", SubmissionMessage());
    dialog_.properties.SubmitFile = scratch_ / "message.xml";
    dialog_.password = kPassword;
  }
  void TearDown() override {
    net::SetTransport(nullptr);
    GatewayTest::TearDown();
  }

  // Runs `operation` with every request recorded instead of sent.
  std::vector<net::OutgoingRequest> Attempts(const std::function<void()>& operation) {
    RecordingTransport transport;
    net::SetTransport(&transport);
    operation();
    net::SetTransport(nullptr);
    return transport.attempts;
  }

  void SubmitDirectTo(const std::string& address) {
    PollTarget next;
    SubmitDirect(scratch_ / "message.xml", {"USER1", kPassword}, address, next);
  }

  FakeFilingDialog dialog_;
};

TEST_F(CredentialsRouteTest, GoOnlyOverHttpsOrToThisMachine) {
  const struct {
    const char* address;
    bool sent;
  } kCases[] = {
      {"https://gateway.example/submission", true},
      {"HTTPS://gateway.example/submission", true},
      {"http://127.0.0.1:8080/submission", true},
      {"http://127.45.0.9/submission", true},
      {"http://[::1]:8080/submission", true},
      {"http://gateway.example/submission", false},
      {"http://localhost/submission", false},
      {"http://127.0.0.1@gateway.example/submission", false},
      {"http://[::ffff:10.0.0.1]/submission", false},
      {"not an address", false},
  };
  for (const auto& c : kCases) {
    const std::size_t shownBefore = dialogs_.Shown().size();
    const auto attempts = Attempts([&] { SubmitDirectTo(c.address); });
    if (c.sent) {
      ASSERT_EQ(attempts.size(), 1u) << c.address;
      EXPECT_EQ(attempts[0].url, c.address);
      EXPECT_NE(attempts[0].body.find("S3cret&amp;&lt;pw&gt;"), std::string::npos) << c.address;
      continue;
    }
    EXPECT_TRUE(attempts.empty()) << c.address;
    const std::vector<std::string> supports = dialogs_.Supports();
    ASSERT_EQ(supports.size(), shownBefore + 1) << c.address;
    EXPECT_EQ(supports.back(), "Error number: -2147024891 (80070005)\nSource: Skeiner\n"
                               "SubmitDirect failed to substitute USERPIN and USERPWD - the user "
                               "ID and password would travel unencrypted to '" +
                                   std::string(c.address) +
                                   "'; they are sent only to an https address");
  }
}

// Every road that carries the credentials stops before sending; polls and deletes carry
// none and go out as before.
TEST_F(CredentialsRouteTest, EveryRoadWithCredentialsStopsBeforeSending) {
  const std::string kClear = "http://gateway.example/submission";
  dialog_.properties.SubmitToURL = kClear;
  const struct {
    const char* routine;
    std::function<void()> operation;
    std::size_t attempts;
  } kCases[] = {
      {"SubmitReturn", [&] { SubmitReturn(dialog_); }, 0},
      {"GetResponseList", [&] { GetResponseList(dialog_); }, 0},
      {"GetList", [&] { GetList({"USER1", kPassword}, kClear, {}, ""); }, 0},
      {"DoGatewayPolling", [&] { PollTarget next; DoGatewayPolling(kClear, "ABC", "", next); }, 1},
  };
  for (const auto& c : kCases) {
    ThisThreadState().currentStage = 0;  // as if no dialog operation had run: shown at once
    const std::size_t shownBefore = dialogs_.Shown().size();
    const auto attempts = Attempts(c.operation);
    EXPECT_EQ(attempts.size(), c.attempts) << c.routine;
    for (const auto& attempt : attempts) {
      EXPECT_EQ(attempt.body.find("S3cret"), std::string::npos) << c.routine;
    }
    if (c.attempts > 0) continue;
    const std::vector<std::string> supports = dialogs_.Supports();
    ASSERT_GT(supports.size(), shownBefore) << c.routine;
    EXPECT_NE(supports[shownBefore].find(std::string(c.routine) + " failed to "),
              std::string::npos)
        << supports[shownBefore];
    EXPECT_NE(supports[shownBefore].find("unencrypted to '" + kClear + "'"), std::string::npos)
        << supports[shownBefore];
  }
  EXPECT_EQ(RegReadValue("USER1\\UTR", SettingScope::PerYear), "");
}

// A local test service over plain http still takes a whole filing.
TEST_F(CredentialsRouteTest, AFilingOverHttpToThisMachineStillWorks) {
  TestGateway gateway(Scenario{});
  dialog_.properties.SubmitToURL = gateway.Url("/submission/ggsubmission.asp");
  ASSERT_EQ(dialog_.properties.SubmitToURL.rfind("http://127.0.0.1:", 0), 0u);
  SubmitReturn(dialog_);
  EXPECT_EQ(Kinds(gateway), (std::vector{RequestKind::Submission, RequestKind::Poll,
                                         RequestKind::Deletion}));
  EXPECT_NE(gateway.Requests()[0].body.find("S3cret&amp;&lt;pw&gt;"), std::string::npos);
  EXPECT_EQ(dialog_.responseText, "The Inland Revenue has accepted your tax return for 2004.");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

}  // namespace
