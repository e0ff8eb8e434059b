#pragma once
// Sending with the dialog: the message goes to the user's own mail program through
// xdg-email, which shows it for the user to finish and send.

#include "platform/mapi/mail_request.h"

namespace mapi {

// Runs xdg-email, found on PATH and started without a shell, and waits for it:
// SUCCESS_SUCCESS when it exits with 0, MAPI_E_FAILURE when it is missing or fails.
ULONG ShowMailDialog(const MailRequest& request);

}  // namespace mapi
