/*
 * Sorts an answer into one of three cases and rewrites the response box to match: an
 * acknowledgement, a final response, or anything else, which counts as a rejection. Longer texts
 * are built up in the box itself, each addition reading back what stands there, and the box is
 * repainted once at the end. An optional UsageStatistics object, present only when the caller
 * asked for it, gathers figures along the same path and is sent last.
 */
#include "filing/gateway/set_response.h"

#include "filing/converter/routine.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/gateway_clock.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/tag_text.h"
#include "filing/gateway/trace_files.h"
#include "filing/gateway/usage_statistics.h"
#include "platform/registry/registry.h"

#include <optional>
#include <vector>

namespace {

constexpr char kAcknowledged[] =
    "The Inland Revenue acknowledges receipt of your tax return for %AY%, but has not accepted "
    "or rejected it yet.";
constexpr char kAccepted[] = "The Inland Revenue has accepted your tax return for %AY%.";
constexpr char kFailed[] =
    "We are sorry but your attempt to send us your return over the Internet has failed for the "
    "following reasons:";
constexpr char kNoContact[] = "Unable to communicate with the Inland Revenue at this time";
constexpr char kTaxReferenceHint[] =
    "The most common cause of failures is an invalid tax reference. For more information click "
    "'Help' and choose 'What tax reference should I use?'";
constexpr char kLine[] = "\r\n";
// Around the registry's reason, after the acceptance.
constexpr char kAcceptanceNotSaved[] = "\r\n\r\nThis acceptance could not be saved: ";
constexpr char kAcceptanceNotSavedAdvice[] =
    ".\r\nA later run will say that no acceptance has been received for this return.";

// The errors whose text goes into the usage statistics.
constexpr std::size_t kMostErrorsCounted = 3;

enum class Shown { Always, WithoutGovTalk };

struct ErrorField {
  const char* label;
  const char* element;
  Shown shown;
};

// In the order they are shown; the text follows an empty line.
constexpr ErrorField kErrorFields[] = {
    {"Schedule Reference:", "ScheduleReference", Shown::WithoutGovTalk},
    {"Schedule Occurrence:", "ScheduleOccurrence", Shown::WithoutGovTalk},
    {"Box in Error:", "ErrorBoxNumber", Shown::WithoutGovTalk},
    {"Error Code:", "Number", Shown::Always},
    {"Location:", "Location", Shown::Always},
    {kLine, "Text", Shown::Always},
};

void AppendResponse(FilingDialog& dialog, std::string_view text) {
  dialog.SetResponseText(dialog.ResponseText() + std::string(text));
}

// Shows the failure heading and then a block of lines for each error. An empty `statistics` means
// that none were asked for.
void ShowRejection(FilingDialog& dialog, std::string_view answer, Routine& routine,
                   std::optional<UsageStatistics>& statistics) {
  std::vector<std::string> errors = SplitIgnoringCase(answer, "<Error>");
  // The first piece stands before the first error and is none itself, so an answer without errors
  // leaves the list empty. An empty answer has no piece to erase, hence the test.
  if (!errors.empty()) errors.erase(errors.begin());
  dialog.SetResponseText(kFailed);
  if (statistics) {
    routine.Step("update stats message (3)");
    statistics->Add("file", "0");
  }
  // Holds for an empty answer and also for one that names no error, such as an error page.
  if (errors.empty()) {
    AppendResponse(dialog, kLine + std::string(kNoContact));
    if (statistics) {
      routine.Step("update stats message (4)");
      statistics->Add("e1", kNoContact);
    }
    return;
  }
  const bool usingGovTalk = dialog.Properties().UsingGovTalk;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const std::string& error = errors[i];
    // From the fourth error on, errors are shown but not counted.
    if (statistics && i < kMostErrorsCounted) {
      routine.Step("update stats message (5)");
      const std::string prefix = "&e" + std::to_string(i + 1) + "=";
      const std::string item = GetPrefixedText(error, prefix);
      // The item still begins with its prefix, which is cut off by length: for the second error,
      // "&e2=" takes four characters.
      if (!item.empty()) statistics->Add("e" + std::to_string(i + 1), item.substr(prefix.size()));
    }
    AppendResponse(dialog, kLine);
    for (const ErrorField& field : kErrorFields) {
      if (field.shown == Shown::Always || !usingGovTalk) {
        AppendTagLine(dialog, error, field.element, field.label);
      }
    }
  }
  AppendResponse(dialog, std::string(kLine) + kLine + kTaxReferenceHint);
}

}  // namespace

// SetResponse takes its flag by reference, so it needs a variable; what it leaves there is of no
// use here.
void FilingDialog::UpdateResponse(const std::string& sXMLResponse) {
  bool sendStatistics = false;
  SetResponse(*this, sXMLResponse, sendStatistics);
}

void SetResponse(FilingDialog& dialog, std::string_view sXMLResponse, bool& bSendStatistics) {
  Routine routine("SetResponse");
  try {
    FilingDialogProperties& properties = dialog.Properties();
    std::optional<UsageStatistics> statistics;
    if (bSendStatistics) {
      routine.Step("set stats message");
      statistics = UsageStatistics::Start(properties.UTR);
    }
    routine.Step("check for ACKNOWLEDGMENT_QUALIFIER");
    if (IsAcknowledgement(sXMLResponse)) {
      routine.Step("set ACKNOWLEDGMENT text");
      dialog.SetResponseText(ExpandPlaceholders(kAcknowledged, properties.FilingDate));
      // An acknowledgement is no verdict, so nothing is sent; the cleared flag tells the caller
      // so.
      bSendStatistics = false;
      statistics.reset();
    } else if (!IsFinalResponse(sXMLResponse)) {
      ShowRejection(dialog, sXMLResponse, routine, statistics);
    } else {
      routine.Step("set ACCEPTANCE test");
      dialog.SetResponseText(ExpandPlaceholders(kAccepted, properties.FilingDate));
      routine.Step("save FilingDate in registry");
      // SubmitReturn passes a final answer here twice, and its SaveAttempt blanks this value in
      // between, so the second call puts the date back. A failed write comes back as an error
      // code, which adds a warning below the acceptance and does not stop what follows.
      if (const LONG error = RegWriteValue(dialog.UserName() + "\\FilingDate",
                                           CurrentGatewayClock().ShortDate(), SettingScope::PerYear);
          error != ERROR_SUCCESS) {
        AppendResponse(dialog, kAcceptanceNotSaved + RegistryErrorText(error) +
                                   kAcceptanceNotSavedAdvice);
      }
      if (statistics) {
        routine.Step("update stats message (2)");
        statistics->Add("file", "1");
      }
    }
    dialog.RefreshResponse();
    // The box is repainted before the request goes out, so the user sees the outcome even while
    // sending takes time.
    if (statistics) {
      routine.Step("send stats");
      statistics->Send();
      routine.Step("WriteTraceXML stats");
      WriteTraceFile("Stats.txt", statistics->Address());
    }
  } catch (...) {
    routine.ReportFailure();
  }
}
