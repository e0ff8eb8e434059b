#pragma once
// A client's message as the provider sends it, checked before it goes either way.

#include "platform/mapi/mapi.h"
#include "platform/net/smtp_mail.h"

#include <vector>

namespace mapi {

struct MailRequest {
  std::vector<net::MailAddress> recipients;
  std::string subject;
  std::string body;
  std::vector<net::MailAttachment> attachments;
};

// SUCCESS_SUCCESS with `request` filled, else the code of the first fault: an
// attachment missing or unreadable, a recipient that is no address or not a To.
// This provider takes To recipients only.
ULONG ReadMailRequest(const MapiMessage& message, MailRequest& request);

}  // namespace mapi
