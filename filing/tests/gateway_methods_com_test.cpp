// The Gateway methods of XMLConverter as its clients call them through COM: texts in
// variants, the next poll target in the caller's own variables.

#include "filing/tests/converter_fixture.h"
#include "platform/com/error_info.h"
#include "platform/com/invoke_by_name.h"
#include "tools/test_gateway/temp_folder.h"
#include "tools/test_gateway/test_certificates.h"
#include "tools/test_gateway/test_gateway.h"

namespace {

using test_gateway::RequestKind;
using test_gateway::Scenario;
using test_gateway::TestGateway;

constexpr char kFirstId[] = "0000000000C0FFEE0000000000000001";
constexpr char kSubmissionPath[] = "/submission/ggsubmission.asp";
// Just enough of a message to be sent: the qualifier and function that tell its kind, and the
// USERPIN and USERPWD markers that the credentials replace.
constexpr char kMessage[] =
    "<GovTalkMessage><Header><MessageDetails><Qualifier>request</Qualifier>"
    "<Function>submit</Function></MessageDetails><SenderID>USERPIN</SenderID>"
    "<Value>USERPWD</Value></Header><Body/></GovTalkMessage>";

// The variant only points at the caller's variable and does not own it, so the target must outlive
// the call. Reference(VT_I4, &interval) lets the method write a LONG straight into interval.
VARIANT Reference(VARTYPE type, void* target) {
  VARIANT reference = {};
  reference.vt = type | VT_BYREF;
  reference.byref = target;
  return reference;
}

// An out-argument left unset or filled with another type gives "(not text)" and fails its
// comparison, instead of having its union read as a string.
std::string Text(const VARIANT& value) {
  return value.vt == VT_BSTR ? AnsiFromBstr(value.bstrVal) : "(not text)";
}

bool Holds(const VARIANT& answer, const char* qualifier) {
  return Text(answer).find(std::string("<Qualifier>") + qualifier + "</Qualifier>") !=
         std::string::npos;
}

class GatewayMethodsTest : public ConverterTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<test_gateway::TempFolder>("skeiner-com-gateway");
    certificates_ = test_gateway::MakeTestCertificates(folder_->Path());
  }
  static void TearDownTestSuite() { folder_.reset(); }
  // The base class goes first, because output_ and the converter belong to it; the CA file has to
  // be known before a test contacts its Gateway.
  void SetUp() override {
    ConverterTest::SetUp();
    setenv("LOMUX_EXTRA_CA_FILE", certificates_.caFile.c_str(), 1);
    UseCase("common");
    WriteFileBytes(output_ / "message.xml", kMessage);
  }
  void TearDown() override {
    unsetenv("LOMUX_EXTRA_CA_FILE");
    ConverterTest::TearDown();
  }

  // SubmitDirect by name, as a script calls it; the result and the out-arguments.
  struct Submitted {
    HRESULT result;
    VariantHolder answer;
    VariantHolder responseUrl;
    VariantHolder correlationId;
    // No Gateway interval is negative, so a -1 left after the call shows that the method did not
    // write it.
    LONG pollInterval = -1;
  };
  void SubmitDirect(const std::string& file, const std::string& url, Submitted& submitted) {
    VariantHolder fileText(file);
    VariantHolder user("USER1");
    VariantHolder password("pw");
    VariantHolder urlText(url);
    // The three out-arguments are passed by reference into submitted, which therefore has to stay
    // alive until InvokeByName() returns.
    VARIANT responseUrl = Reference(VT_VARIANT, &submitted.responseUrl);
    VARIANT correlationId = Reference(VT_VARIANT, &submitted.correlationId);
    VARIANT pollInterval = Reference(VT_I4, &submitted.pollInterval);
    // The result is stored and not asserted here, since some tests expect the call to fail. The
    // arguments stand in the method's own order, with the submission address last.
    submitted.result = InvokeByName(
        converter_.Get(), "SubmitDirect", DISPATCH_METHOD,
        {&fileText, &user, &password, &responseUrl, &correlationId, &pollInterval, &urlText},
        &submitted.answer, nullptr);
  }
  std::vector<RequestKind> Kinds(const TestGateway& gateway) {
    std::vector<RequestKind> kinds;
    for (const auto& request : gateway.Requests()) kinds.push_back(request.kind);
    return kinds;
  }

  inline static std::unique_ptr<test_gateway::TempFolder> folder_;
  inline static test_gateway::TestCertificates certificates_;
};

TEST_F(GatewayMethodsTest, SubmitDirectGivesTheAnswerAndWhereToPollNext) {
  Scenario scenario;
  // Unlike both the preset -1 and the 1 of a default scenario, 7 can only have come from the
  // Gateway's answer.
  scenario.pollInterval = 7;
  TestGateway gateway(scenario, certificates_);
  Submitted submitted;
  SubmitDirect(output_ / "message.xml", gateway.Url(kSubmissionPath), submitted);
  // The out-arguments mean something only after a successful call, so the test stops here
  // otherwise.
  ASSERT_EQ(submitted.result, S_OK);
  EXPECT_TRUE(Holds(submitted.answer, "acknowledgement"));
  EXPECT_EQ(Text(submitted.responseUrl), gateway.Url("/poll"));
  EXPECT_EQ(Text(submitted.correlationId), kFirstId);
  EXPECT_EQ(submitted.pollInterval, 7);
  // The body sent is kMessage with USERPIN turned into USER1 and USERPWD into pw, and nothing else
  // changed.
  EXPECT_EQ(gateway.Requests().at(0).body,
            "<GovTalkMessage><Header><MessageDetails><Qualifier>request</Qualifier>"
            "<Function>submit</Function></MessageDetails><SenderID>USER1</SenderID>"
            "<Value>pw</Value></Header><Body/></GovTalkMessage>");
}

// One poll; its final answer is deleted, and the caller's variables say where next.
TEST_F(GatewayMethodsTest, DoGatewayPollingPollsAndDeletesAFinalAnswer) {
  TestGateway gateway(Scenario{}, certificates_);
  Submitted submitted;
  SubmitDirect(output_ / "message.xml", gateway.Url(kSubmissionPath), submitted);
  VariantHolder messageClass("");
  LONG pollInterval = -1;
  VariantHolder answer;
  // The address and identifier that SubmitDirect wrote are handed on unchanged, so the poll goes
  // where the acknowledgement said.
  ASSERT_EQ(converter_->DoGatewayPolling(&submitted.responseUrl, &submitted.correlationId,
                                         &pollInterval, &messageClass, &answer),
            S_OK);
  EXPECT_TRUE(Holds(answer, "response"));
  // Exactly one poll: its answer is already final, and the deletion follows within the same call.
  EXPECT_EQ(Kinds(gateway),
            (std::vector{RequestKind::Submission, RequestKind::Poll, RequestKind::Deletion}));
  // Deleting the answer at the Gateway leaves the caller's identifier in place, so the filing can
  // still be named afterwards.
  EXPECT_EQ(Text(submitted.correlationId), kFirstId);
  EXPECT_EQ(pollInterval, 1);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(GatewayMethodsTest, GetListSendsTheDataRequestForItsClass) {
  TestGateway gateway(Scenario{}, certificates_);
  VariantHolder user("USER1");
  VariantHolder password("pw");
  VariantHolder url(gateway.Url(kSubmissionPath));
  VariantHolder date("01/01/2005");
  VariantHolder time("00:00:00");
  VariantHolder messageClass("HMRC-SA-SA100-TIL");
  VariantHolder answer;
  // The same date and the same time serve as start and end of the period, hence each is passed
  // twice.
  ASSERT_EQ(
      converter_->GetList(user, password, url, date, date, time, time, &messageClass, &answer),
      S_OK);
  EXPECT_TRUE(Holds(answer, "response"));
  const std::string body = gateway.Requests().at(0).body;
  EXPECT_NE(body.find("<Class>HMRC-SA-SA100-TIL</Class>"), std::string::npos) << body;
  EXPECT_NE(body.find("<StartDate>01/01/2005</StartDate><StartTime>00:00:00</StartTime>"),
            std::string::npos)
      << body;
}

// A failure is shown, and the method goes on as far as it can; with the client
// handling errors the failure leaves as the method's own, and out-arguments not
// reached keep the caller's values.
TEST_F(GatewayMethodsTest, AFailureIsShownOrRaisedToTheClient) {
  // This file is never written, so opening it fails in both halves of the test.
  const std::string missing = output_ / "missing.xml";
  const std::string message = "GetXMLFromFile failed to open '" + missing + "' - File not found";
  TestGateway gateway(Scenario{}, certificates_);

  // First half: the client has not asked for errors, so the failure goes to a dialog and the call
  // still returns S_OK.
  Submitted shown;
  SubmitDirect(missing, gateway.Url(kSubmissionPath), shown);
  EXPECT_EQ(shown.result, S_OK);
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 53\nSource: Skeiner\n" + message});

  // From here on the converter raises failures to its client; the setting holds for the calls that
  // follow on this converter.
  VariantHolder handles(LONG{1});
  ASSERT_EQ(converter_->ParentHandlesErrors(handles), S_OK);
  Submitted raised;
  // A known value put in beforehand shows whether the failing call wrote to this argument.
  raised.correlationId = VariantHolder("before");
  SubmitDirect(missing, gateway.Url(kSubmissionPath), raised);
  // The low word carries the error number shown in the dialog above: 0x35 is 53.
  EXPECT_EQ(raised.result, static_cast<HRESULT>(0x800A0035));
  ComPtr<IErrorInfo> errorInfo;
  // GetErrorInfo() hands over the thread's error object and clears it, so it is fetched straight
  // after the failed call, before another COM call can replace it.
  ASSERT_EQ(GetErrorInfo(0, errorInfo.Out()), S_OK);
  BstrHolder description;
  errorInfo->GetDescription(description.Out());
  EXPECT_EQ(AnsiFromBstr(description.Get()), message);
  EXPECT_EQ(Text(raised.correlationId), "before");
  // The one dialog belongs to the first call; the raised failure adds none.
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
  // One request for two calls: the first went on to send after showing its failure, while the
  // second left before sending.
  EXPECT_EQ(gateway.Requests().size(), 1u);
}

// A Gateway that drops the connection halfway through its answer: a client handling
// errors gets an automation error that names the failed send, and no dialog is shown.
TEST_F(GatewayMethodsTest, ADroppedAnswerIsAnErrorForAClientHandlingErrors) {
  Scenario scenario;
  scenario.fault = test_gateway::Fault::DropMidAnswer;
  scenario.files[kSubmissionPath] = "Gateway";  // the status check after a failed send
  TestGateway gateway(scenario, certificates_);
  VariantHolder handles(LONG{1});
  ASSERT_EQ(converter_->ParentHandlesErrors(handles), S_OK);

  Submitted raised;
  SubmitDirect(output_ / "message.xml", gateway.Url(kSubmissionPath), raised);
  // Any failing code will do here; what the client must be able to recognise is the failed send
  // named in the description.
  EXPECT_TRUE(FAILED(raised.result));
  ComPtr<IErrorInfo> errorInfo;
  ASSERT_EQ(GetErrorInfo(0, errorInfo.Out()), S_OK);
  BstrHolder description;
  errorInfo->GetDescription(description.Out());
  EXPECT_NE(AnsiFromBstr(description.Get()).find("TransmitXML failed to send"),
            std::string::npos)
      << AnsiFromBstr(description.Get());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

}  // namespace
