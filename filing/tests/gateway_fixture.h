/*
 * Runs each Gateway test against a loopback server while replacing the process-wide parts that
 * would wait, ask or show something. The certificates are made once per suite; SetUp() then points
 * the transport at their CA file and installs the clock and presenter, which are members of the
 * fixture. TearDown() takes them out again before those members are destroyed. A fixture that
 * overrides either method has to call the one here, first in SetUp() and last in TearDown().
 */
#pragma once
// What the Gateway tests share: a fresh registry, the loopback Gateway's certificates
// trusted through the test CA, a clock that records waits instead of waiting, a
// presenter that answers questions, a watcher that answers the error dialog, and a
// thread state as a new converter leaves it, for the year 2004.

#include "filing/converter/module_state.h"
#include "filing/gateway/gateway_clock.h"
#include "filing/gateway/trace_files.h"
#include "filing/tests/error_dialog_watcher.h"
#include "filing/tests/scratch_folder.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "tools/test_gateway/temp_folder.h"
#include "tools/test_gateway/test_certificates.h"
#include "tools/test_gateway/test_gateway.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace test_gateway {
// GoogleTest finds this through the namespace of RequestKind and prints names instead of numbers
// when lists of kinds differ. The names are indexed by the enum's value, so they must keep its
// order and grow with it.
inline void PrintTo(RequestKind kind, std::ostream* out) {
  constexpr const char* kNames[] = {"Submission",   "Poll",       "Deletion", "DataRequest",
                                    "Unrecognised", "Statistics", "File",     "Dropped"};
  *out << kNames[static_cast<int>(kind)];
}
}  // namespace test_gateway

using test_gateway::RequestKind;
using test_gateway::Scenario;
using test_gateway::TestGateway;

class RecordingClock final : public GatewayClock {
 public:
  // Returns at once and notes the seconds, so a test can check the polling intervals without
  // spending them.
  void Wait(std::chrono::seconds interval) override { waits.push_back(interval.count()); }
  std::string ShortDate() const override { return "31/01/2005"; }

  std::vector<long> waits;
};

// A GovTalk submission as the message writer leaves it, the credentials still to fill.
inline std::string SubmissionMessage(const std::string& body = "<IRenvelope/>") {
  // The body is inserted as it is, without escaping, so it must already be well-formed XML.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"
         "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails>"
         "<Class>HMRC-SA-SA100</Class><Qualifier>request</Qualifier><Function>submit</Function>"
         "<CorrelationID></CorrelationID><Transformation>XML</Transformation>"
         "<GatewayTest>0</GatewayTest></MessageDetails><SenderDetails><IDAuthentication>"
         "<SenderID>USERPIN</SenderID><Authentication><Method>clear</Method>"
         "<Value>USERPWD</Value></Authentication></IDAuthentication></SenderDetails></Header>"
         "<GovTalkDetails><Keys><Key Type=\"UTR\">1234567890</Key></Keys></GovTalkDetails>"
         "<Body>" +
         body + "</Body></GovTalkMessage>";
}

class GatewayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    certificateFolder_ = std::make_unique<test_gateway::TempFolder>("skeiner-gateway");
    certificates_ = test_gateway::MakeTestCertificates(certificateFolder_->Path());
  }
  static void TearDownTestSuite() { certificateFolder_.reset(); }

  void SetUp() override {
    // The address of a certificate file differs from run to run, so it is passed in the
    // environment for the length of one test.
    setenv("LOMUX_EXTRA_CA_FILE", certificates_.caFile.c_str(), 1);
    InitialiseModuleState();
    ThisThreadState().yearOfAssessment = 2004;
    SetTraceFolder("");
    SetGatewayClock(&clock_);
    SetPresenter(&presenter_);
  }
  void TearDown() override {
    SetPresenter(nullptr);
    SetGatewayClock(nullptr);
    unsetenv("LOMUX_EXTRA_CA_FILE");
  }

  std::unique_ptr<TestGateway> StartGateway(Scenario scenario = {}) {
    return std::make_unique<TestGateway>(std::move(scenario), certificates_);
  }
  static std::vector<RequestKind> Kinds(const TestGateway& gateway) {
    std::vector<RequestKind> kinds;
    // The kinds keep the order of the recorded requests, so a test can compare a whole
    // conversation.
    for (const auto& request : gateway.Requests()) kinds.push_back(request.kind);
    return kinds;
  }

  inline static std::unique_ptr<test_gateway::TempFolder> certificateFolder_;
  inline static test_gateway::TestCertificates certificates_;
  TempRegistry registry_;
  ScratchFolder scratch_;
  RecordingClock clock_;
  RecordingPresenter presenter_;
  ErrorDialogWatcher dialogs_;
};
