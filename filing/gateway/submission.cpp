// The filing dialog's submission of a return.

#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/credentials.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/error_stage.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/gateway_clock.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/set_response.h"
#include "filing/gateway/tag_text.h"
#include "filing/gateway/trace_files.h"
#include "filing/gateway/transport.h"
#include "filing/gateway/xml_file.h"
#include "platform/registry/registry_transaction.h"

namespace {

// A "<" within the first nine characters ends a key too short to hold a tax reference.
constexpr std::size_t kShortestKeyEnd = 9;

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
    {
      // The attempt's settings are committed together, before anything waits for the
      // Gateway or the user: a later run never resumes from half of them.
      RegistryTransaction attempt;
      routine.Step("get CorrelationID from XML");
      properties.CorrelationID = GetElementText(answer, "CorrelationID");
      routine.Step("save CorrelationID in registry");
      RegWriteValue(userId + "\\CorrelationID", properties.CorrelationID, SettingScope::PerYear);
      routine.Step("clear FilingDate in registry");
      RegWriteValue(userId + "\\FilingDate", "", SettingScope::PerYear);
      routine.Step("get PollInterval from XML");
      const double pollInterval = AnswerPollInterval(answer);
      routine.Step("get ResponseEndPoint from XML");
      properties.ResponseEndPoint = GetElementText(answer, "ResponseEndPoint");
      routine.Step("adjust PollInterval into range 1-60");
      properties.PollInterval = static_cast<SHORT>(ClampedWait(pollInterval).count());
      routine.Step("save PollInterval in registry");
      RegWriteValue("PollInterval", std::to_string(properties.PollInterval), SettingScope::Base);
      routine.Step("save ResponseEndPoint in registry");
      RegWriteValue("ResponseEndPoint", properties.ResponseEndPoint, SettingScope::Base);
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
