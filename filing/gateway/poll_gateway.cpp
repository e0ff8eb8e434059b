/*
 * Repeats one request until the Gateway gives something other than an acknowledgement or the
 * attempts run out. Each acknowledgement steers the next round by supplying the wait and the
 * endpoint, while the correlation identifier stays the same throughout. The last answer goes back
 * to the caller, who must test it again, because it may still be an acknowledgement.
 */
#include "filing/gateway/poll_gateway.h"

#include "filing/converter/component_files.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/gateway_clock.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/trace_files.h"
#include "filing/gateway/transport.h"
#include "filing/gateway/xml_file.h"

#include <algorithm>

namespace {

constexpr SHORT kDefaultPollAttempts = 3;

// The setting's leading number, at least 1; one that cannot be read as a 16-bit
// number counts as absent.
SHORT PollAttempts() {
  const std::string setting = RegReadValue("GatewayPollCount", SettingScope::Base);
  if (setting.empty()) return kDefaultPollAttempts;
  try {
    // A setting of "0" or "-2" is raised to 1, so that at least one poll goes out.
    return std::max<SHORT>(ToShort(LeadingNumber(setting)), 1);
  } catch (...) {
    return kDefaultPollAttempts;
  }
}

}  // namespace

std::string PollGateway(FilingDialog& dialog, const std::string& requestName,
                        const std::string& sCorrelationID, std::string sResponseEndPoint) {
  Routine routine("PollGateway");
  try {
    const SHORT attempts = PollAttempts();
    routine.Step("get file path");
    const std::string path = ComponentFilePath(requestName + ".xml");
    std::string answer;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
      routine.Step("UpdateProgress(2)");
      dialog.UpdateProgress(2, static_cast<SHORT>(attempt), attempts);
      routine.Step("get xml from " + QuoteText(path));
      // Read afresh for each attempt, so the identifier goes into the file's own text and not into
      // a request already filled.
      std::string request = GetXMLFromFile(path);
      routine.Step("set CorrelationID");
      request = InsertElementText(request, "CorrelationID", sCorrelationID);
      const std::string traceName = requestName + "_" + std::to_string(attempt);
      routine.Step("WriteTraceXML Tx_" + traceName);
      WriteTraceXML("Tx_" + traceName, request);
      routine.Step("TransmitXML");
      answer = TransmitXML(request, sResponseEndPoint);
      routine.Step("WriteTraceXML Rx_" + traceName);
      WriteTraceXML("Rx_" + traceName, answer);
      routine.Step("UpdateResponse");
      dialog.UpdateResponse(answer);
      routine.Step("check for ACKNOWLEDGMENT_QUALIFIER");
      // An acceptance, a rejection and an empty answer end the polling alike.
      if (!IsAcknowledgement(answer)) break;
      routine.Step("check nMaxPollAttempts");
      // Nothing follows the last attempt, so it does not wait: three attempts make at most two
      // waits.
      if (attempt == attempts) break;
      routine.Step("get PollInterval");
      const std::chrono::seconds wait = ClampedWait(AnswerPollInterval(answer));
      routine.Step("get ResponseEndPoint");
      sResponseEndPoint = GetElementText(answer, "ResponseEndPoint");
      routine.Step("delay for " + std::to_string(wait.count()));
      CurrentGatewayClock().Wait(wait);
    }
    routine.Step("UpdateProgress(0)");
    dialog.UpdateProgress(0, 0, 0);
    routine.Step("finish");
    return answer;
  } catch (...) {
    routine.ReportFailure();
    // Reached only if ReportFailure returns; to the caller this looks the same as an empty answer
    // from the Gateway.
    return {};
  }
}
