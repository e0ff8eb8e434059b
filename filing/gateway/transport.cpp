#include "filing/gateway/transport.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/govtalk_answer.h"
#include "platform/net/http_request.h"
#include "platform/text/encoding.h"

#include <utility>

namespace {

constexpr char kRoutine[] = "TransmitXML";

// The number a request that could not be made has always carried; the description
// says what went wrong.
constexpr LONG kRequestFailed = static_cast<LONG>(0x800C0005u);
// A status check that met a proxy asking for credentials, or any other unexpected
// status (transport.h): 1000 and 1001 above the base of interface-specific errors.
constexpr LONG kProxyAuthenticationRequired = static_cast<LONG>(0x800403E8u);

constexpr int kStatusOk = 200;
constexpr int kStatusProxyAuthenticationRequired = 407;

net::Timeouts& TransmitTimeouts() {
  static net::Timeouts timeouts;
  return timeouts;
}

void Check(const net::NetResult& result) {
  if (!result.Succeeded()) throw FilingError(kRequestFailed, kComponentSource, result.message);
}

// An answer cut short fails as a transfer closed early with a length does, so that
// nothing is taken from the part that arrived.
net::NetResult SendForWholeAnswer(net::HttpRequest& request, std::string_view message) {
  net::NetResult sent = request.Send(Utf8FromAnsi(message));
  if (sent.Succeeded() && IsCutShort(request.ResponseText())) {
    sent = {net::NetError::TransferFailed,
            "the transfer failed: the answer stopped before the end of its GovTalk document"};
  }
  return sent;
}

// False when the request failed: silently when the failure was in sending and
// `sendFailure` is Silent, after a report otherwise.
enum class SendFailure { Silent, Reported };

bool SendRequest(net::HttpRequest& request, std::string_view message, const std::string& address,
                 SendFailure sendFailure) {
  Routine routine(kRoutine);
  try {
    routine.Step("open " + QuoteText(address));
    Check(request.Open("POST", address));
    routine.Step("setRequestHeader");
    Check(request.SetRequestHeader("Content-type", "text/xml"));
    routine.Step("send");
    const net::NetResult sent = SendForWholeAnswer(request, message);
    if (!sent.Succeeded() && sendFailure == SendFailure::Silent) return false;
    Check(sent);
    routine.Step("finish");
    return true;
  } catch (...) {
    routine.ReportFailure();
    return false;
  }
}

// After a failed send: is the Gateway there, and does a proxy stand in the way?
void CheckGatewayStatus(const std::string& address) {
  Routine routine(kRoutine);
  try {
    routine.Step("create MSXML2.XMLHTTP object");
    net::HttpRequest request;
    request.SetTimeouts(TransmitTimeouts());
    routine.Step("open " + QuoteText(address));
    Check(request.Open("GET", address));
    routine.Step("send");
    const net::NetResult sent = request.Send();
    if (!sent.Succeeded()) {
      routine.Step("get proxy authentication");
      Check(sent);
    }
    const int status = request.Status();
    if (status == kStatusOk) return;
    if (status == kStatusProxyAuthenticationRequired) {
      routine.Step("get proxy authentication as required (but was not supplied)");
      throw FilingError(kProxyAuthenticationRequired, kComponentSource, "");
    }
    routine.Step("get expected status - found " + std::to_string(status));
    throw FilingError(kUnexpectedStatus, kComponentSource, "");
  } catch (...) {
    routine.ReportFailure();
  }
}

}  // namespace

std::string TransmitXML(std::string message, const std::string& address) {
  return TransmitForAnswer(std::move(message), address).text;
}

GatewayAnswer TransmitForAnswer(std::string message, const std::string& address) {
  Routine routine(kRoutine);
  try {
    if (message.find("<GatewayTest>") != std::string::npos) {
      routine.Step("get GatewayTest from registry");
      const std::string gatewayTest = RegReadValue("GatewayTest", SettingScope::Base);
      if (!gatewayTest.empty()) message = ReplaceElementText(message, "GatewayTest", gatewayTest);
    }
    routine.Step("set bRaiseErrorForSend");
    const SendFailure firstFailure =
        address.starts_with("https") ? SendFailure::Silent : SendFailure::Reported;
    routine.Step("create MSXML2.XMLHTTP object");
    net::HttpRequest request;
    request.SetTimeouts(TransmitTimeouts());
    if (!SendRequest(request, message, address, firstFailure)) {
      CheckGatewayStatus(address);
      SendRequest(request, message, address, SendFailure::Reported);
    }
    routine.Step("get responseText");
    GatewayAnswer answer{AnsiFromUtf8(request.ResponseText()), request.Status()};
    routine.Step("finish");
    return answer;
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

void SetTransmitTimeouts(const net::Timeouts& timeouts) { TransmitTimeouts() = timeouts; }
