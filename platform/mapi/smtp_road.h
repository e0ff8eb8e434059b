#pragma once
// Sending without the dialog: by SMTP to the server of the user's "Mail" settings,
// "SMTPServer" (an smtp:// or smtps:// URL) and "SMTPSender" (envelope sender and From).

#include "platform/mapi/mail_request.h"

namespace mapi {

// SUCCESS_SUCCESS once the server took the message; MAPI_E_LOGON_FAILURE when the
// settings name no usable server or sender; MAPI_E_INVALID_RECIPS with no recipient or
// one the server refused; MAPI_E_FAILURE for any other failure.
ULONG SendBySmtp(const MailRequest& request, const net::MailLogin* login);

}  // namespace mapi
