// The filing dialog's operations against the loopback Gateway: each scenario checks
// the conversation, the waits, what is remembered in the settings and what the user
// is shown.

#include "filing/gateway/dialog_operations.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/credentials.h"
#include "filing/gateway/direct_methods.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/filing_settings.h"
#include "filing/tests/fake_filing_dialog.h"
#include "filing/tests/gateway_fixture.h"
#include "platform/registry/registry_transaction.h"
#include "platform/tests/refused_write.h"
#include "platform/text/encoding.h"
#include "tools/test_gateway/govtalk.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

constexpr char kSubmissionPath[] = "/submission/ggsubmission.asp";
constexpr char kAccepted[] = "The Inland Revenue has accepted your tax return for 2004.";
constexpr char kAcknowledged[] =
    "The Inland Revenue acknowledges receipt of your tax return for 2004, but has not accepted or "
    "rejected it yet.";
constexpr char kTryAgain[] =
    "An acceptance or rejection message for your tax return for 2004 is not available at the "
    "moment.\r\nDo you want to try again now? Click Yes to try again now, or No to try later.";
// The identifier the loopback Gateway gives its first submission.
constexpr char kFirstId[] = "0000000000C0FFEE0000000000000001";
const std::string kFirstAttemptNotSaved =
    std::string("Your tax return has been submitted (correlation ID ") + kFirstId +
    "), but this submission could not be saved: there is not enough space on the "
    "disk.\r\nA later run will not know of it: keep this correlation ID, and do not submit "
    "the return again before you know what became of this submission.";

using KindList = std::vector<RequestKind>;
constexpr RequestKind kSubmission = RequestKind::Submission;
constexpr RequestKind kPoll = RequestKind::Poll;
constexpr RequestKind kDeletion = RequestKind::Deletion;
constexpr RequestKind kStatistics = RequestKind::Statistics;

class DialogOperationsTest : public GatewayTest {
 protected:
  std::unique_ptr<TestGateway> Start(Scenario scenario) {
    auto gateway = StartGateway(std::move(scenario));
    RegWriteValue("StatisticsHost", "127.0.0.1:" + std::to_string(gateway->Port()),
                  SettingScope::Base);
    WriteFileBytes(scratch_ / "message.xml", SubmissionMessage());
    dialog_.properties.SubmitFile = scratch_ / "message.xml";
    dialog_.properties.SubmitToURL = gateway->Url(kSubmissionPath);
    return gateway;
  }
  static std::string Setting(const std::string& name, SettingScope scope = SettingScope::PerYear) {
    return RegReadValue(name, scope);
  }
  // The texts of the message boxes shown, from the `first` on.
  std::vector<std::string> Questions(std::size_t first = 0) const {
    const auto& boxes = presenter_.MessageBoxes();
    std::vector<std::string> texts;
    for (std::size_t i = first; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
    return texts;
  }

  FakeFilingDialog dialog_;
};

TEST_F(DialogOperationsTest, ASubmissionIsPolledAcceptedAndDeleted) {
  Scenario scenario;
  scenario.acknowledgements = 3;
  scenario.pollInterval = 5;
  const auto gateway = Start(scenario);
  SubmitReturn(dialog_);

  EXPECT_EQ(Kinds(*gateway), (KindList{kSubmission, kPoll, kPoll, kPoll, kDeletion, kStatistics}));
  const auto requests = gateway->Requests();
  EXPECT_EQ(requests[0].body, Utf8FromAnsi(FillCredentials(
                                  SubmissionMessage(), {"USER1", "S3cret&<pw>"}, gateway->Url("/"))));
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(GetElementText(requests[i].body, "CorrelationID"), kFirstId) << i;
    EXPECT_EQ(requests[i].target, "/poll") << i;
  }
  EXPECT_EQ(clock_.waits, (std::vector<long>{5, 5}));
  EXPECT_EQ(dialog_.progress, (std::vector<std::string>{"1 0 0", "0 0 0", "2 1 3", "2 2 3", "2 3 3",
                                                        "0 0 0", "0 0 0"}));
  EXPECT_EQ(dialog_.responseText, kAccepted);
  EXPECT_EQ(Setting("USER1\\UTR"), "1234567890");
  EXPECT_EQ(Setting("USER1\\CorrelationID"), kFirstId);
  EXPECT_EQ(Setting("USER1\\FilingDate"), "31/01/2005");
  EXPECT_EQ(Setting("PollInterval", SettingScope::Base), "5");
  EXPECT_EQ(Setting("ResponseEndPoint", SettingScope::Base), gateway->Url("/poll"));
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// Each saving of the settings is one commit, made before the road waits again: the tax
// reference before the submission goes out, the attempt (correlation identifier,
// cleared filing date, poll interval, endpoint) when its answer is in, and the filing
// date when the poll shows the acceptance and again, after the delete, when the
// dialog shows it.
TEST_F(DialogOperationsTest, EachSavingOfTheSettingsIsOneCommit) {
  Scenario scenario;
  scenario.acknowledgements = 1;
  const auto gateway = Start(scenario);
  const std::uint64_t commits = RegistryCommitCount();
  SubmitReturn(dialog_);
  EXPECT_EQ(dialog_.responseText, kAccepted);
  EXPECT_EQ(RegistryCommitCount(), commits + 4);
  EXPECT_EQ(Setting("USER1\\CorrelationID"), kFirstId);
  EXPECT_EQ(Setting("ResponseEndPoint", SettingScope::Base), gateway->Url("/poll"));
}

// The registry's disk fills up after the progress step given, before the attempt's
// settings or before the acceptance's date are saved: the user is told what a later run
// will not know, and this run files on as usual.
TEST_F(DialogOperationsTest, SettingsThatCannotBeSavedAreSaidAndTheFilingGoesOn) {
  struct Case {
    int refusedAfterStep;  // the progress steps recorded so far
    std::vector<std::string> messages;
    std::string response;
    const char* correlationId;
  };
  const std::string kAcceptanceNotSaved =
      std::string(kAccepted) +
      "\r\n\r\nThis acceptance could not be saved: there is not enough space on the "
      "disk.\r\nA later run will say that no acceptance has been received for this return.";
  const Case kCases[] = {
      {2, {kFirstAttemptNotSaved}, kAcceptanceNotSaved, ""},
      {3, {}, kAcceptanceNotSaved, kFirstId},
  };
  for (const Case& c : kCases) {
    Scenario scenario;
    scenario.acknowledgements = 1;
    const auto gateway = Start(scenario);
    FakeFilingDialog dialog;
    dialog.properties = dialog_.properties;
    std::optional<WritesRefused> refused;
    dialog.onProgress = [&](const std::string&) {
      if (dialog.progress.size() == static_cast<std::size_t>(c.refusedAfterStep)) refused.emplace();
    };
    const std::size_t earlierMessages = Questions().size();
    SubmitReturn(dialog);
    ASSERT_TRUE(refused && refused->Refusals() > 0) << c.refusedAfterStep;
    EXPECT_EQ(Questions(earlierMessages), c.messages) << c.refusedAfterStep;
    EXPECT_EQ(dialog.responseText, c.response) << c.refusedAfterStep;
    EXPECT_EQ(Kinds(*gateway), (KindList{kSubmission, kPoll, kDeletion, kStatistics}));
    EXPECT_EQ(Setting("USER1\\CorrelationID"), c.correlationId) << c.refusedAfterStep;
    EXPECT_EQ(Setting("USER1\\FilingDate"), "") << c.refusedAfterStep;
  }
}

// The attempt's four settings are stored together or not at all. A new Gateway numbers
// its submissions afresh, so the attempt's first setting, its correlation ID, is the
// one stored already and has nothing to write; the disk fills before the second, the
// cleared filing date. The previous attempt's settings all stay, and the user is told.
TEST_F(DialogOperationsTest, AnAttemptIsSavedWholeOrNotAtAll) {
  Scenario previous;
  previous.pollInterval = 5;
  {
    const auto gateway = Start(previous);
    SubmitReturn(dialog_);
  }
  const auto attemptSettings = [] {
    return std::vector<std::string>{Setting("USER1\\CorrelationID"), Setting("USER1\\FilingDate"),
                                    Setting("PollInterval", SettingScope::Base),
                                    Setting("ResponseEndPoint", SettingScope::Base)};
  };
  const std::vector<std::string> before = attemptSettings();
  ASSERT_EQ(before[1], "31/01/2005");

  Scenario next;
  next.pollInterval = 7;
  const auto gateway = Start(next);
  FakeFilingDialog dialog;
  dialog.properties = dialog_.properties;
  std::optional<WritesRefused> refused;
  std::vector<std::string> afterAttempt;
  dialog.onProgress = [&](const std::string&) {
    if (dialog.progress.size() == 2) refused.emplace(1);  // before the attempt is saved
    if (dialog.progress.size() == 3) afterAttempt = attemptSettings();  // the first poll
  };
  const std::size_t earlierMessages = Questions().size();
  SubmitReturn(dialog);
  ASSERT_TRUE(refused && refused->Refusals() == 1);
  EXPECT_EQ(afterAttempt, before);
  EXPECT_EQ(Questions(earlierMessages), std::vector<std::string>{kFirstAttemptNotSaved});
  EXPECT_EQ(dialog.responseText, kAccepted);
}

// After a series of polls that ends without an answer the user chooses: "Yes" starts
// another series for the same submission; "No", the default, keeps the submission
// pending, to be resumed later, and deletes nothing.
TEST_F(DialogOperationsTest, TheUserIsAskedAfterEachSeriesWithoutAnAnswer) {
  const struct {
    const char* answer;
    KindList kinds;
    std::vector<long> waits;
    const char* shown;
  } kCases[] = {
      {"yes",
       {kSubmission, kPoll, kPoll, kPoll, kPoll, kPoll, kDeletion, kStatistics},
       {1, 1, 1},
       kAccepted},
      {"", {kSubmission, kPoll, kPoll, kPoll}, {1, 1}, kAcknowledged},
  };
  for (const auto& c : kCases) {
    Scenario scenario;
    scenario.acknowledgements = 5;
    const auto gateway = Start(scenario);
    clock_.waits.clear();
    const std::size_t asked = presenter_.MessageBoxes().size();
    presenter_.QueueAnswer(c.answer);
    SubmitReturn(dialog_);
    EXPECT_EQ(Kinds(*gateway), c.kinds) << c.answer;
    EXPECT_EQ(clock_.waits, c.waits) << c.answer;
    EXPECT_EQ(dialog_.responseText, c.shown) << c.answer;
    ASSERT_EQ(presenter_.MessageBoxes().size(), asked + 1) << c.answer;
    const RecordedMessageBox& question = presenter_.MessageBoxes().back();
    EXPECT_EQ(question.caption, "Skeiner");
    EXPECT_EQ(question.text, kTryAgain);
    EXPECT_EQ(question.buttons, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(question.icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(Setting("USER1\\CorrelationID"), kFirstId);
  }
  EXPECT_EQ(Setting("USER1\\FilingDate"), "");
}

TEST_F(DialogOperationsTest, WaitsAndPollsFollowTheSettingsAndTheGatewayWithinBounds) {
  const struct {
    int pollInterval;
    const char* pollCount;
    const char* stored;
    std::vector<long> waits;
    std::vector<std::string> progress;
  } kCases[] = {
      {0, "", "1", {1, 1}, {"2 1 3", "2 2 3", "2 3 3"}},
      {90, "", "60", {60, 60}, {"2 1 3", "2 2 3", "2 3 3"}},
      {2, "2", "2", {2}, {"2 1 2", "2 2 2"}},
      {2, "0", "2", {}, {"2 1 1"}},
      {2, "-3", "2", {}, {"2 1 1"}},
      {2, "abc", "2", {}, {"2 1 1"}},
  };
  for (const auto& c : kCases) {
    Scenario scenario;
    scenario.acknowledgements = 10;
    scenario.pollInterval = c.pollInterval;
    const auto gateway = Start(scenario);
    RegWriteValue("GatewayPollCount", c.pollCount, SettingScope::Base);
    clock_.waits.clear();
    dialog_.progress.clear();
    SubmitReturn(dialog_);
    EXPECT_EQ(Setting("PollInterval", SettingScope::Base), c.stored) << c.pollInterval;
    EXPECT_EQ(clock_.waits, c.waits) << c.pollInterval << " " << c.pollCount;
    const std::vector<std::string> polls(dialog_.progress.begin() + 2, dialog_.progress.end() - 2);
    EXPECT_EQ(polls, c.progress) << c.pollCount;
  }
}

// A final answer to the submission itself is shown at once, with statistics; nothing
// is polled or deleted.
TEST_F(DialogOperationsTest, ARejectionOfTheSubmissionIsShownAtOnce) {
  const struct {
    std::vector<test_gateway::GatewayError> errors;
    const char* statistics;
  } kCases[] = {
      {{},
       "&file=0&e1=Unable%20to%20communicate%20with%20the%20Inland%20Revenue%20at%20this%20time"},
      {{{"3001", "", "Tax & NI"}}, "&file=0&e1=Tax%20%26%20NI"},
      {{{"1", "/A", "a"}, {"2", "/B", "b"}, {"3", "/C", "c"}, {"4", "/D", "d"}},
       "&file=0&e1=a&e2=b&e3=c"},
  };
  for (const auto& c : kCases) {
    Scenario scenario;
    scenario.acknowledgements = 0;
    scenario.finalAnswer = test_gateway::FinalAnswer::Rejected;
    scenario.errors = c.errors;
    const auto gateway = Start(scenario);
    SubmitReturn(dialog_);
    EXPECT_EQ(Kinds(*gateway), (KindList{kSubmission, kStatistics}));
    EXPECT_TRUE(gateway->Requests().back().target.ends_with(c.statistics))
        << gateway->Requests().back().target;
    EXPECT_TRUE(dialog_.responseText.starts_with("We are sorry")) << dialog_.responseText;
  }
  EXPECT_EQ(Setting("USER1\\FilingDate"), "");
}

// A later run knows the submission only from the settings.
TEST_F(DialogOperationsTest, AnEarlierAttemptIsResumedFromTheSettings) {
  Scenario scenario;
  scenario.acknowledgements = 2;
  const auto gateway = Start(scenario);
  PollTarget next;
  SubmitDirect(dialog_.properties.SubmitFile, {"USER1", "pw"}, dialog_.properties.SubmitToURL,
               next);
  RegWriteValue("PollInterval", "7", SettingScope::Base);
  RegWriteValue("ResponseEndPoint", gateway->Url("/poll"), SettingScope::Base);

  GetAcknowledgement(dialog_, kFirstId);
  EXPECT_EQ(Kinds(*gateway), (KindList{kSubmission, kPoll, kPoll, kDeletion, kStatistics}));
  EXPECT_EQ(dialog_.properties.PollInterval, 7);
  EXPECT_EQ(dialog_.properties.ResponseEndPoint, gateway->Url("/poll"));
  EXPECT_EQ(clock_.waits, (std::vector<long>{1}));
  EXPECT_EQ(dialog_.responseText, kAccepted);

  // Without a stored interval the attempt cannot be resumed, and the user is told.
  RegWriteValue("PollInterval", "", SettingScope::Base);
  dialog_.properties.PollInterval = -1;
  GetAcknowledgement(dialog_, kFirstId);
  EXPECT_EQ(gateway->Requests().size(), 5u);
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 13\nSource: Skeiner\nGetAcknowledgement failed "
                                     "to get PollInterval from registry - Type mismatch"});
}

// The list shows what the Gateway holds; View polls the row chosen, and its
// submission is the one deleted, whatever the dialog has stored.
TEST_F(DialogOperationsTest, ADataRequestListsRecordsAndAChosenRowIsPolled) {
  Scenario scenario;
  scenario.acknowledgements = 1;
  scenario.statusRecords = {{"2005-01-31T10:00:00.25", kFirstId, "SUBMISSION_ACKNOWLEDGE"},
                            {"2005-01-30T09:00:00", "OTHER", "SUBMISSION_RESPONSE"}};
  const auto gateway = Start(scenario);
  PollTarget next;
  SubmitDirect(dialog_.properties.SubmitFile, {"USER1", "pw"}, dialog_.properties.SubmitToURL,
               next);

  GetResponseList(dialog_);
  const std::string request = ReadFileBytes(std::string(FILING_DATA) + "/Data_Request.xml");
  ASSERT_GE(gateway->Requests().size(), 2u);
  EXPECT_EQ(gateway->Requests()[1].body,
            ReplaceAll(ReplaceAll(WithoutDateRange(request), "USERPIN", "USER1"), "USERPWD",
                       "S3cret&amp;&lt;pw&gt;"));
  EXPECT_EQ(dialog_.rows,
            (std::vector<std::string>{"2005-01-31T10:00:00 Acknowledged - awaiting processing",
                                      "2005-01-30T09:00:00 Acknowledged - processing complete"}));
  EXPECT_EQ(dialog_.progress, (std::vector<std::string>{"3 0 0", "0 0 0"}));

  dialog_.properties.CorrelationID = "STORED";
  GetAcknowledgement(dialog_, dialog_.correlationList.at(1));
  EXPECT_EQ(Kinds(*gateway),
            (KindList{kSubmission, RequestKind::DataRequest, kPoll, kDeletion, kStatistics}));
  ASSERT_GE(gateway->Requests().size(), 4u);
  EXPECT_EQ(GetElementText(gateway->Requests()[3].body, "CorrelationID"), kFirstId);
  EXPECT_EQ(dialog_.responseText, kAccepted);
}

TEST_F(DialogOperationsTest, ADeleteIsRepeatedAtMostTwiceWhileAcknowledged) {
  Scenario scenario;
  scenario.acknowledgements = 1;
  scenario.deleteAcknowledgements = 5;
  scenario.pollInterval = 3;
  const auto gateway = Start(scenario);
  SubmitReturn(dialog_);
  EXPECT_EQ(Kinds(*gateway),
            (KindList{kSubmission, kPoll, kDeletion, kDeletion, kDeletion, kStatistics}));
  EXPECT_EQ(clock_.waits, (std::vector<long>{3, 3}));
  EXPECT_EQ(dialog_.responseText, kAccepted);
}

// An empty answer tells nothing, so the response the Gateway may hold is kept.
TEST_F(DialogOperationsTest, NoDeleteFollowsAnEmptyAnswer) {
  Scenario scenario;
  scenario.acknowledgements = 1;
  scenario.finalAnswer = test_gateway::FinalAnswer::Broken;
  scenario.brokenAnswer = "";
  const auto gateway = Start(scenario);
  SubmitReturn(dialog_);
  EXPECT_EQ(Kinds(*gateway), (KindList{kSubmission, kPoll, kStatistics}));
  EXPECT_TRUE(
      dialog_.responseText.ends_with("Unable to communicate with the Inland Revenue at this time"));
}

// An acknowledgement that names no submission is reported, and the attempt saved
// before stays: no run could poll for this one.
TEST_F(DialogOperationsTest, AnAcknowledgementWithoutACorrelationIdIsNotSaved) {
  Scenario scenario;
  scenario.acknowledgements = 0;
  scenario.finalAnswer = test_gateway::FinalAnswer::Broken;
  scenario.brokenAnswer = test_gateway::AcknowledgementAnswer(
      {"HMRC-SA-SA100", "request", "submit", ""}, "", "https://127.0.0.1/poll", 1);
  const auto gateway = Start(scenario);
  RegWriteValue("USER1\\CorrelationID", "EARLIER", SettingScope::PerYear);
  SubmitReturn(dialog_);
  EXPECT_EQ(Kinds(*gateway), KindList{kSubmission});
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 5\nSource: Skeiner\nSubmitReturn failed to get "
                                     "CorrelationID from XML - the Gateway's acknowledgement "
                                     "names no CorrelationID"});
  EXPECT_EQ(Setting("USER1\\CorrelationID"), "EARLIER");
}

// Every message of the conversation is traced; the password never is.
TEST_F(DialogOperationsTest, TracesShowTheConversationWithoutThePassword) {
  Scenario scenario;
  scenario.acknowledgements = 1;
  const auto gateway = Start(scenario);
  const std::string traces = scratch_ / "traces/";
  std::filesystem::create_directory(traces);
  SetTraceFolder(traces + "response.xml");
  SubmitReturn(dialog_);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(traces)) {
    names.push_back(entry.path().filename());
    EXPECT_EQ(ReadFileBytes(entry.path()).find("S3cret"), std::string::npos) << names.back();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Rx_Submission_Poll_1.XML", "Rx_TR.XML", "Stats.txt",
                                             "Tx_Submission_Poll_1.XML", "Tx_TR.XML"}));
  EXPECT_EQ(ReadFileBytes(traces + "Tx_TR.XML"),
            FillCredentialsMasked(SubmissionMessage(), "USER1") + "\r\n");
  ASSERT_GE(gateway->Requests().size(), 2u);
  EXPECT_EQ(ReadFileBytes(traces + "Tx_Submission_Poll_1.XML"),
            AnsiFromUtf8(gateway->Requests()[1].body) + "\r\n");

  GetResponseList(dialog_);
  const std::string request = ReadFileBytes(std::string(FILING_DATA) + "/Data_Request.xml");
  EXPECT_EQ(ReadFileBytes(traces + "Tx_TR.XML"),
            FillCredentialsMasked(WithoutDateRange(request), "USER1") + "\r\n");
}

// A failure ends the operation where it happens and is shown once.
TEST_F(DialogOperationsTest, AFailureEndsTheOperationAndIsShownOnce) {
  const auto gateway = Start({});
  dialog_.properties.SubmitFile = scratch_ / "missing.xml";
  SubmitReturn(dialog_);
  EXPECT_TRUE(gateway->Requests().empty());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].headline, "A problem occurred while transmitting your tax return");
  EXPECT_EQ(dialogs_.Shown()[0].support,
            "Error number: 53\nSource: Skeiner\nGetXMLFromFile failed to open '" +
                dialog_.properties.SubmitFile + "' - File not found");
  EXPECT_EQ(Setting("USER1\\UTR"), "");
}

}  // namespace
