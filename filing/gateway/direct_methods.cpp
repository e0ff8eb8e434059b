/*
 * Carries out a submission, one poll or a data request in a single call, leaving the pace of the
 * conversation to the caller. Each method fills a message, transmits it, and passes the answer
 * through one check that turns a failed HTTP status without a GovTalk message into an error. A
 * submission and a poll also record in the caller's PollTarget where, when and for which
 * identifier to poll next, which the caller feeds into the following poll. Only the poll deletes,
 * and only after a final answer.
 */
#include "filing/gateway/direct_methods.h"

#include "filing/converter/component_files.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/deletion.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/transport.h"
#include "filing/gateway/xml_file.h"

namespace {

// A final answer's identifier is deleted once more at most while the Gateway
// acknowledges the delete.
constexpr int kMostDeleteRepeats = 1;

// Every occurrence, letters in any case.
std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                               std::string_view value) {
  // Text before each match is copied, then the value, and the search resumes after the match in
  // the original text. A value that itself contains the placeholder is therefore not expanded
  // again and cannot make the loop run on.
  std::string result;
  std::size_t start = 0;
  for (std::size_t found;
       (found = FindIgnoringCase(text, placeholder, start)) != std::string_view::npos;
       start = found + placeholder.size()) {
    result.append(text.substr(start, found - start)).append(value);
  }
  return result.append(text.substr(start));
}

// The caller sees the answer's text alone: one that is no GovTalk message, sent with a
// status of failure (an error page, nothing), fails naming the status, which would
// otherwise be lost.
std::string GovTalkAnswer(Routine& routine, const GatewayAnswer& answer) {
  routine.Step("read the answer's GovTalk message");
  // Status 0 is not counted as a failure. Of the others, 200 to 299 pass; a 500 fails only if its
  // text is no GovTalk message, because a GovTalk error report must still reach the caller.
  const bool failed = answer.status != 0 && (answer.status < 200 || answer.status > 299);
  if (failed && !IsGovTalkMessage(answer.text)) {
    throw FilingError(kUnexpectedStatus, kComponentSource,
                      "the Gateway answered with HTTP status " + std::to_string(answer.status) +
                          " and no GovTalk message");
  }
  return answer.text;
}

}  // namespace

std::string SubmitDirect(const std::string& submitFile, const Credentials& credentials,
                         const std::string& submitToUrl, PollTarget& next) {
  Routine routine("SubmitDirect");
  try {
    routine.Step("get xml from " + QuoteText(submitFile));
    std::string message = GetXMLFromFile(submitFile);
    routine.Step("substitute USERPIN and USERPWD");
    // This throws for an address that is not private, so it has to stay ahead of the transmission.
    message = FillCredentials(message, credentials, submitToUrl);
    routine.Step("TransmitXML");
    std::string answer = GovTalkAnswer(routine, TransmitForAnswer(message, submitToUrl));
    routine.Step("get CorrelationID");
    // The parts are stored one by one as they are read, so a failure at the interval still leaves
    // the identifier and endpoint with the caller. An element absent from the answer gives a set
    // but empty string, which differs from a part never reached. Nothing is cleared on entry: a
    // reused PollTarget keeps its old values until they are overwritten.
    next.correlationId = GetElementText(answer, "CorrelationID");
    routine.Step("get ResponseURL");
    next.responseEndPoint = GetElementText(answer, "ResponseEndPoint");
    routine.Step("get PollInterval");
    next.pollInterval = ToLong(AnswerPollInterval(answer));
    routine.Step("finish");
    return answer;
  } catch (...) {
    routine.ReportFailure();
    // Reached only when the failure has been reported without leaving as an exception; the caller
    // then gets an empty answer.
    return {};
  }
}

std::string DoGatewayPolling(const std::string& toUrl, const std::string& correlationId,
                             const std::string& messageClass, PollTarget& next) {
  Routine routine("DoGatewayPolling");
  try {
    routine.Step("get submission file path");
    const std::string path = ComponentFilePath("Submission_Poll.xml");
    routine.Step("get xml from " + QuoteText(path));
    std::string request = GetXMLFromFile(path);
    routine.Step("set submission CorrelationID");
    // The poll takes no credentials; the submission is identified by this value alone among the
    // arguments.
    request = InsertElementText(request, "CorrelationID", correlationId);
    if (!messageClass.empty()) {
      routine.Step("set submission Class");
      request = ReplaceElementText(request, "Class", messageClass);
    }
    routine.Step("transmit submission XML");
    std::string answer = GovTalkAnswer(routine, TransmitForAnswer(request, toUrl));
    routine.Step("get submission PollInterval");
    next.pollInterval = ToLong(AnswerPollInterval(answer));
    routine.Step("get submission ResponseEndPoint");
    next.responseEndPoint = GetElementText(answer, "ResponseEndPoint");
    routine.Step("get submission CorrelationID");
    next.correlationId = GetElementText(answer, "CorrelationID");
    routine.Step("check for submission ACKNOWLEDGMENT_QUALIFIER");
    // Both optionals were set just above, so reading them here is valid. An acknowledgement means
    // the answer is still to come, and deleting then would discard it unseen.
    if (!IsAcknowledgement(answer) && !next.correlationId->empty()) {
      // The delete goes to the endpoint named in this answer, not to the address polled, and its
      // failures are reported under this method's routine.
      SendDeleteRequests(routine, *next.correlationId, *next.responseEndPoint, messageClass,
                         kMostDeleteRepeats);
    }
    routine.Step("finish");
    return answer;
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

std::string GetList(const Credentials& credentials, const std::string& submitToUrl,
                    const DateRange& range, const std::string& messageClass) {
  Routine routine("GetList");
  try {
    routine.Step("get data file path");
    const std::string path = ComponentFilePath("Data_Request.xml");
    routine.Step("get xml from " + QuoteText(path));
    std::string request = GetXMLFromFile(path);
    routine.Step("substitute USERPIN and USERPWD");
    // Credentials go in before the dates, so text supplied in the range is not searched for the
    // credential placeholders.
    request = FillCredentials(request, credentials, submitToUrl);
    const struct {
      const char* step;
      const char* placeholder;
      const std::string& value;
    } kDates[] = {
        {"substitute STARTDATE", "REPLACE_STARTDATE", range.startDate},
        {"substitute ENDDATE", "REPLACE_ENDDATE", range.endDate},
        {"substitute STARTTIME", "REPLACE_STARTTIME", range.startTime},
        {"substitute ENDTIME", "REPLACE_ENDTIME", range.endTime},
    };
    // No placeholder name is contained in another, so the order of the four does not decide which
    // one matches. An empty value removes its placeholder.
    for (const auto& date : kDates) {
      routine.Step(date.step);
      request = ReplacePlaceholder(request, date.placeholder, date.value);
    }
    if (!messageClass.empty()) {
      routine.Step("substitute Class");
      request = ReplaceElementText(request, "Class", messageClass);
    }
    routine.Step("transmit data XML");
    return GovTalkAnswer(routine, TransmitForAnswer(request, submitToUrl));
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}
