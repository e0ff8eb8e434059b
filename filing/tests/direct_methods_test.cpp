// The Gateway conversation of callers that drive it themselves: one submission, one
// poll with the delete after a final answer, one data request; each request exactly
// as its template says.

#include "filing/gateway/direct_methods.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/tests/gateway_fixture.h"
#include "platform/registry/registry.h"

namespace {

// Runs a submission, a poll and a data request against a test gateway and compares the recorded
// request bodies with the templates on disk. Submitted starts the gateway, sends the message and
// keeps the answer and the poll target in the fixture, so a polling test goes on from an
// acknowledged submission. The returned gateway must be held while a test polls it. kFirstId is
// the correlation identifier expected for the first submission to a newly started gateway, which
// is why each polling case starts its own.
constexpr char kFirstId[] = "0000000000C0FFEE0000000000000001";

std::string Template(const std::string& name) {
  return ReadFileBytes(std::string(FILING_DATA) + "/" + name);
}

// The template with its correlation identifier and class filled.
std::string Filled(const std::string& name, const std::string& correlationId,
                   const std::string& messageClass) {
  // Each replacement matches the template's exact text, so the correlation element must stand
  // there empty and the class must be the default one. Passing HMRC-SA-SA100 leaves the class as
  // it was.
  return ReplaceAll(ReplaceAll(Template(name), "<CorrelationID></CorrelationID>",
                               "<CorrelationID>" + correlationId + "</CorrelationID>"),
                    "<Class>HMRC-SA-SA100</Class>", "<Class>" + messageClass + "</Class>");
}

class DirectMethodsTest : public GatewayTest {
 protected:
  // A submission acknowledged by the Gateway, as a caller's own program makes it.
  std::unique_ptr<TestGateway> Submitted(Scenario scenario) {
    auto gateway = StartGateway(std::move(scenario));
    WriteFileBytes(scratch_ / "message.xml", SubmissionMessage());
    PollTarget next;
    answer_ = SubmitDirect(scratch_ / "message.xml", {"USER1", "pw"},
                           gateway->Url("/submission/ggsubmission.asp"), next);
    // The whole target is replaced, so a second submission in the same test keeps nothing of the
    // first.
    next_ = next;
    return gateway;
  }

  std::string answer_;
  PollTarget next_;
};

TEST_F(DirectMethodsTest, SubmitDirectGivesTheAnswerAndWhereToPollNext) {
  Scenario scenario;
  scenario.pollInterval = 90;
  const auto gateway = Submitted(scenario);
  EXPECT_TRUE(IsAcknowledgement(answer_));
  EXPECT_EQ(next_.correlationId, kFirstId);
  EXPECT_EQ(next_.responseEndPoint, gateway->Url("/poll"));
  EXPECT_EQ(next_.pollInterval, 90);
  ASSERT_FALSE(gateway->Requests().empty());
  // The expected body comes from FillCredentials with the same message and user, so this checks
  // that SubmitDirect adds nothing of its own.
  EXPECT_EQ(gateway->Requests()[0].body,
            FillCredentials(SubmissionMessage(), {"USER1", "pw"}, gateway->Url("/")));
  // A direct submission must leave no settings key behind. The open is expected to fail, so there
  // is no handle to close.
  HKEY settings = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Morvex Works", &settings),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(DirectMethodsTest, DoGatewayPollingDeletesAFinalAnswerAtMostTwice) {
  using KindList = std::vector<RequestKind>;
  // The acknowledgement to the submission counts too: with 2 the poll is also only acknowledged
  // and nothing is deleted, with 1 the poll gets the final answer and a deletion follows. In the
  // last case the gateway would acknowledge 5 deletions, yet only two are sent, with one wait of 4
  // between them.
  const struct {
    int acknowledgements;
    int deleteAcknowledgements;
    const char* messageClass;
    KindList kinds;
    std::vector<long> waits;
  } kCases[] = {
      {2, 0, "", {RequestKind::Submission, RequestKind::Poll}, {}},
      {1, 0, "", {RequestKind::Submission, RequestKind::Poll, RequestKind::Deletion}, {}},
      {1,
       5,
       "HMRC-SA-SA100-TIL",
       {RequestKind::Submission, RequestKind::Poll, RequestKind::Deletion, RequestKind::Deletion},
       {4}},
  };
  for (const auto& c : kCases) {
    Scenario scenario;
    scenario.acknowledgements = c.acknowledgements;
    scenario.deleteAcknowledgements = c.deleteAcknowledgements;
    scenario.pollInterval = 4;
    const auto gateway = Submitted(scenario);
    // The clock is shared by the cases, so only the waits of the polling itself may be left to
    // compare.
    clock_.waits.clear();
    PollTarget next;
    const std::string answer =
        DoGatewayPolling(*next_.responseEndPoint, kFirstId, c.messageClass, next);
    EXPECT_EQ(Kinds(*gateway), c.kinds) << c.acknowledgements;
    EXPECT_EQ(clock_.waits, c.waits);
    // In the last case the first deletion is merely acknowledged, yet the result must be no
    // acknowledgement: the caller gets the poll's answer, not the deletion's.
    EXPECT_EQ(IsAcknowledgement(answer), c.acknowledgements > 1);
    EXPECT_EQ(next.correlationId, kFirstId);
    EXPECT_EQ(next.pollInterval, 4);
    const std::string messageClass = *c.messageClass ? c.messageClass : "HMRC-SA-SA100";
    const auto requests = gateway->Requests();
    EXPECT_EQ(requests[1].body, Filled("Submission_Poll.xml", kFirstId, messageClass));
    // Request 0 is the submission and 1 the poll, so what follows is deletions; without a final
    // answer the loop does not run.
    for (std::size_t i = 2; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i].body, Filled("Delete_Request.xml", kFirstId, messageClass));
    }
  }
}

TEST_F(DirectMethodsTest, GetListAsksForTheDateRangeGiven) {
  const auto gateway = StartGateway();
  const std::string answer = GetList({"USER1", "a&b"}, gateway->Url("/submission/ggsubmission.asp"),
                                     {"01/01/2005", "31/01/2005", "00:00:00", "23:59:59"}, "");
  EXPECT_TRUE(IsListAnswer(answer));
  std::string expected = Template("Data_Request.xml");
  // The password a&b must arrive as a&amp;b, since it is put into XML text; the dates and times go
  // in unchanged.
  for (const auto& [from, to] : {std::pair{"USERPIN", "USER1"},
                                 {"USERPWD", "a&amp;b"},
                                 {"REPLACE_STARTDATE", "01/01/2005"},
                                 {"REPLACE_ENDDATE", "31/01/2005"},
                                 {"REPLACE_STARTTIME", "00:00:00"},
                                 {"REPLACE_ENDTIME", "23:59:59"}}) {
    expected = ReplaceAll(expected, from, to);
  }
  EXPECT_EQ(gateway->Requests().at(0).body, expected);
}

}  // namespace
