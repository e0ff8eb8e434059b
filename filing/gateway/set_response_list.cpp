/*
 * Turns the answer to a data request into rows of the list and correlation identifiers beside
 * them. Three tests come first, for a final response, a list and at least one record; failing one
 * of them shows a message in the box instead. The answer is then split at its records: the part
 * before the first gives the poll interval and endpoint, and each record gives one row and one
 * identifier.
 */
#include "filing/converter/routine.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/set_response.h"
#include "filing/gateway/tag_text.h"

namespace {

constexpr char kNoResponses[] = "No previous responses found on Government Gateway";

struct StatusText {
  const char* status;
  const char* text;
};

// Matched exactly, letter case included. The texts begin with a space because they are appended
// straight to the timestamp.
constexpr StatusText kStatusTexts[] = {
    {"SUBMISSION_ERROR", " Submitted but found to be in error"},
    {"SUBMISSION_ACKNOWLEDGE", " Acknowledged - awaiting processing"},
    {"SUBMISSION_POLL", " Acknowledged - being processed"},
    {"SUBMISSION_REQUEST", " Acknowledged - processing complete"},
    {"SUBMISSION_RESPONSE", " Acknowledged - processing complete"},
};

// Nothing for a status outside the table.
std::string_view TextOfStatus(std::string_view status) {
  for (const StatusText& entry : kStatusTexts) {
    if (status == entry.status) return entry.text;
  }
  return {};
}

void ShowNoResponses(FilingDialog& dialog) {
  dialog.SetResponseText(kNoResponses);
  dialog.RefreshResponse();
}

std::string RowOf(std::string_view record, Routine& routine) {
  routine.Step("get response date and time");
  std::string row = GetTagValue(record, "Timestamp");
  routine.Step("remove decimal seconds");
  // "10:20:30.125" becomes "10:20:30"; without a point the whole text stays.
  row = row.substr(0, row.find('.'));
  routine.Step("get status");
  return row.append(TextOfStatus(GetTagValue(record, "Status")));
}

}  // namespace

void SetResponseList(FilingDialog& dialog, std::string_view sXMLResponse) {
  Routine routine("SetResponseList");
  try {
    std::vector<std::string>& correlationIds = dialog.CorrelationList();
    // Emptied before the tests, so an answer without records leaves no identifiers from an earlier
    // request.
    correlationIds.clear();
    routine.Step("check for RESPONSE_QUALIFIER");
    if (!IsFinalResponse(sXMLResponse)) {
      routine.Step("no RESPONSE_QUALIFIER");
      return ShowNoResponses(dialog);
    }
    routine.Step("check for FUNCTION_LIST");
    if (!IsListAnswer(sXMLResponse)) {
      routine.Step("no FUNCTION_LIST");
      return ShowNoResponses(dialog);
    }
    routine.Step("split responses");
    std::vector<std::string> pieces = SplitIgnoringCase(sXMLResponse, "<StatusRecord>");
    if (pieces.size() < 2) {
      routine.Step("no response");
      return ShowNoResponses(dialog);
    }
    // Entry 0 holds what stands before the first record until the list is done.
    correlationIds = std::move(pieces);
    const std::string preamble = correlationIds[0];
    routine.Step("adjust dialogue controls");
    dialog.ShowResponseList();
    for (std::size_t i = 1; i < correlationIds.size(); ++i) {
      // The row is made first, because the record it reads is overwritten by its identifier below.
      const std::string row = RowOf(correlationIds[i], routine);
      routine.Step("add response to list");
      dialog.AddResponseRow(row);
      routine.Step("save CorrelationID");
      correlationIds[i] = GetTagValue(correlationIds[i], "CorrelationID");
    }
    FilingDialogProperties& properties = dialog.Properties();
    routine.Step("get PollInterval from XML");
    // Looked up in the preamble alone, so nothing inside a record can be taken for it.
    properties.PollInterval = static_cast<SHORT>(ClampedWait(AnswerPollInterval(preamble)).count());
    routine.Step("get ResponseEndPoint from XML");
    properties.ResponseEndPoint = GetElementText(preamble, "ResponseEndPoint");
    routine.Step("remove preamble");
    correlationIds[0].clear();
    routine.Step("select first row");
    // Row 0 exists, as at least one record was found above.
    dialog.SelectResponseRow(0);
    routine.Step("finish");
    dialog.EnableView();
  } catch (...) {
    routine.ReportFailure();
  }
}
