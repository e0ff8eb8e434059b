/*
 * Asks the Gateway to discard a response and keeps asking, up to a limit, while the reply is a
 * mere acknowledgement. Each request is built afresh from the template file, sent, and its answer
 * tested. An acknowledgement supplies the interval, endpoint and identifier for the next round.
 * The outcome is not handed back: the function simply returns once an answer is no acknowledgement
 * or the repeats are used up, and failures leave it for the caller that owns the routine.
 */
#include "filing/gateway/deletion.h"

#include "filing/converter/component_files.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/gateway_clock.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/transport.h"
#include "filing/gateway/xml_file.h"

namespace {

// The steps that fill the template, for the first request and for a repeat.
struct FillSteps {
  const char* correlationId;
  const char* messageClass;
};
constexpr FillSteps kFirstRequest = {"set delete CorrelationID (1)", "set delete Class"};
constexpr FillSteps kRepeatedRequest = {"set delete CorrelationID (2)", "set delete Class (2)"};

std::string DeleteRequest(Routine& routine, const std::string& path,
                          const std::string& correlationId, std::string_view messageClass,
                          const FillSteps& steps) {
  routine.Step("get xml from " + QuoteText(path));
  std::string request = GetXMLFromFile(path);
  routine.Step(steps.correlationId);
  // Insertion keeps whatever the element already holds, so this needs the template as read from
  // disk. Reusing a request already filled would join the old identifier and the new one.
  request = InsertElementText(request, "CorrelationID", correlationId);
  if (!messageClass.empty()) {
    routine.Step(steps.messageClass);
    request = ReplaceElementText(request, "Class", messageClass);
  }
  return request;
}

}  // namespace

void SendDeleteRequests(Routine& routine, std::string correlationId, std::string endpoint,
                        std::string_view messageClass, int mostRepeats) {
  routine.Step("get delete file path");
  const std::string path = ComponentFilePath("Delete_Request.xml");
  std::string request = DeleteRequest(routine, path, correlationId, messageClass, kFirstRequest);
  routine.Step("transmit delete XML");
  std::string answer = TransmitXML(request, endpoint);
  for (int repeats = 0;; ++repeats) {
    routine.Step("check for delete ACKNOWLEDGMENT_QUALIFIER");
    // The limit counts repeats, not requests: with 2, the answers are tested at repeats 0, 1 and
    // 2, so at most three requests go out. With 0 the first request is the only one.
    if (!IsAcknowledgement(answer) || repeats == mostRepeats) return;
    routine.Step("get delete PollInterval");
    // An interval of 0.2 rounds to 0 and is raised to 1 second; 300 is cut to 60.
    const std::chrono::seconds wait = ClampedWait(AnswerPollInterval(answer));
    routine.Step("get delete ResponseEndPoint");
    endpoint = GetElementText(answer, "ResponseEndPoint");
    routine.Step("get delete CorrelationID");
    correlationId = GetElementText(answer, "CorrelationID");
    routine.Step("delay for " + std::to_string(wait.count()));
    CurrentGatewayClock().Wait(wait);
    request = DeleteRequest(routine, path, correlationId, messageClass, kRepeatedRequest);
    routine.Step("transmit delete XML");
    answer = TransmitXML(request, endpoint);
  }
}
