// The filing dialog's submission of a return.

#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/credentials.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/error_stage.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/set_response.h"
#include "filing/gateway/tag_text.h"
#include "filing/gateway/trace_files.h"
#include "filing/gateway/transport.h"
#include "filing/gateway/xml_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/win/presenter.h"

namespace {

// A "<" within the first nine characters ends a key too short to hold a tax reference.
constexpr std::size_t kShortestKeyEnd = 9;

// Around the correlation ID and the registry's reason.
constexpr char kAttemptNotSaved[] = "Your tax return has been submitted (correlation ID ";
constexpr char kAttemptNotSavedBecause[] = "), but this submission could not be saved: ";
constexpr char kAttemptNotSavedAdvice[] =
    ".\r\nA later run will not know of it: keep this correlation ID, and do not submit the "
    "return again before you know what became of this submission.";

// An acknowledgement that names no submission can be polled by no run, so it is not
// saved as an attempt.
constexpr char kNoCorrelationId[] = "the Gateway's acknowledgement names no CorrelationID";

// The attempt's settings are stored together or not at all, before anything waits for
// the Gateway or the user: a later run never resumes from half of them, and one that
// cannot be written leaves the previous attempt's as they were. Gives the first failure.
LONG SaveAttempt(const std::string& userId, const FilingDialogProperties& properties) {
  RegistryTransaction attempt;
  LONG error = ERROR_SUCCESS;
  auto save = [&error](std::string_view name, std::string_view value, SettingScope scope) {
    if (error == ERROR_SUCCESS) error = RegWriteValue(name, value, scope);
  };
  save(userId + "\\CorrelationID", properties.CorrelationID, SettingScope::PerYear);
  save(userId + "\\FilingDate", "", SettingScope::PerYear);
  save("PollInterval", std::to_string(properties.PollInterval), SettingScope::Base);
  save("ResponseEndPoint", properties.ResponseEndPoint, SettingScope::Base);
  if (error == ERROR_SUCCESS) return attempt.Commit();
  attempt.Abandon();
  return error;
}

// The return is at the Gateway whatever the registry says, and this run polls for it
// as usual; only a later run cannot.
void TellAttemptNotSaved(FilingDialog& dialog, LONG error) {
  const std::string text = kAttemptNotSaved + dialog.Properties().CorrelationID +
                           kAttemptNotSavedBecause + RegistryErrorText(error) +
                           kAttemptNotSavedAdvice;
  MessageBoxA(dialog.Window(), text.c_str(), kComponentSource, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::string GetUTRFromXML(std::string_view xml) {
  const std::string keys = GetTagValue(xml, "Keys");
  const std::size_t start = keys.find('>');
  if (start == std::string::npos) return {};
  const std::size_t end = keys.find('<', start);
  if (end == std::string::npos || end < kShortestKeyEnd) return {};
  return keys.substr(start + 1, end - start - 1);
}

void SubmitReturn(FilingDialog& dialog) {
  Routine routine("SubmitReturn", TopLevel::Yes);
  try {
    FilingDialogProperties& properties = dialog.Properties();
    const std::string userId = dialog.UserName();
    SetErrorStage(1);
    routine.Step("get xml from " + QuoteText(properties.SubmitFile));
    const std::string message = GetXMLFromFile(properties.SubmitFile);
    routine.Step("insert userpin and password into XML");
    const std::string filled =
        FillCredentials(message, {userId, dialog.Password()}, properties.SubmitToURL);
    routine.Step("get UTR from XML");
    properties.UTR = GetUTRFromXML(filled);
    routine.Step("save UTR in registry");
    RegWriteValue(userId + "\\UTR", properties.UTR, SettingScope::PerYear);
    routine.Step("WriteTraceXML TransmitTR");
    WriteTraceXML("Tx_TR", FillCredentialsMasked(message, userId));
    routine.Step("UpdateProgress(1)");
    dialog.UpdateProgress(1, 0, 0);
    routine.Step("TransmitXML");
    const std::string answer = TransmitXML(filled, properties.SubmitToURL);
    routine.Step("SetResponse");
    bool withoutStatistics = false;
    SetResponse(dialog, answer, withoutStatistics);
    routine.Step("UpdateProgress(0)");
    dialog.UpdateProgress(0, 0, 0);
    routine.Step("WriteTraceXML ResponseTR");
    WriteTraceXML("Rx_TR", answer);
    routine.Step("get CorrelationID from XML");
    std::string correlationId = GetElementText(answer, "CorrelationID");
    if (correlationId.empty() && IsAcknowledgement(answer)) {
      throw FilingError(static_cast<LONG>(Failure::InvalidArgument), kComponentSource,
                        kNoCorrelationId);
    }
    properties.CorrelationID = std::move(correlationId);
    routine.Step("get PollInterval from XML");
    const double pollInterval = AnswerPollInterval(answer);
    routine.Step("get ResponseEndPoint from XML");
    properties.ResponseEndPoint = GetElementText(answer, "ResponseEndPoint");
    routine.Step("adjust PollInterval into range 1-60");
    properties.PollInterval = static_cast<SHORT>(ClampedWait(pollInterval).count());
    routine.Step("save the attempt in registry");
    if (const LONG error = SaveAttempt(userId, properties); error != ERROR_SUCCESS) {
      TellAttemptNotSaved(dialog, error);
    }
    if (IsAcknowledgement(answer)) {
      routine.Step("GetAcknowledgement");
      GetAcknowledgement(dialog, properties.CorrelationID);
    } else {
      routine.Step("SetResponse");
      bool withStatistics = true;
      SetResponse(dialog, answer, withStatistics);
    }
  } catch (...) {
    routine.ReportFailure();
  }
}
