#pragma once
// Posting a message to a Gateway address and reading the answer. The message and the
// answer are texts in our code page; they travel as UTF-8. Every failure is reported
// under "TransmitXML": shown at once before any dialog operation has run on the
// thread, passed on to the caller during one (error_reporting.h).

#include "platform/net/timeouts.h"

#include <string>
#include <string_view>

// The answer, whatever its HTTP status; empty when the failure was shown. An answer
// that begins a GovTalk document and does not end it fails as a broken transfer.
//
// When the message holds "<GatewayTest>" and the filing setting "GatewayTest" is not
// empty, the element's content becomes the setting. A send that fails on an https
// address is retried once, silently, after a GET of the address has shown that the
// Gateway is there; on any other address the first failure is reported as well.
std::string TransmitXML(std::string message, const std::string& address);

// The time limits of every request made from now on; tests shorten them.
void SetTransmitTimeouts(const net::Timeouts& timeouts);
