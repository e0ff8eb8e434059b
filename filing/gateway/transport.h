#pragma once
// Posting a message to a Gateway address and reading the answer. The message and the
// answer are texts in our code page; they travel as UTF-8. Every failure is reported
// under "TransmitXML": shown at once before any dialog operation has run on the
// thread, passed on to the caller during one (error_reporting.h).

#include "platform/net/timeouts.h"
#include "platform/win/types.h"

#include <string>
#include <string_view>

// The answer's text and the HTTP status it came with: 0 when no answer came.
struct GatewayAnswer {
  std::string text;
  int status = 0;
};

// The answer, whatever its HTTP status; empty when the failure was shown. An answer
// that begins a GovTalk document and does not end it fails as a broken transfer.
//
// When the message holds "<GatewayTest>" and the filing setting "GatewayTest" is not
// empty, the element's content becomes the setting. A send that fails on an https
// address is retried once, silently, after a GET of the address has shown that the
// Gateway is there; on any other address the first failure is reported as well.
std::string TransmitXML(std::string message, const std::string& address);
// The same, with the status of the answer read.
GatewayAnswer TransmitForAnswer(std::string message, const std::string& address);

// A failed exchange: the failed status check, or, for callers that cannot see the
// status, an answer that is no GovTalk message sent with a status of failure.
constexpr LONG kUnexpectedStatus = static_cast<LONG>(0x800403E9u);

// The time limits of every request made from now on; tests shorten them.
void SetTransmitTimeouts(const net::Timeouts& timeouts);
