/*
 * Sends a checked request over SMTP, with the server and sender read afresh from the profile's
 * Mail section on each call, and turns the outcome into a MAPI result.
 */
#include "platform/mapi/smtp_road.h"

#include "platform/registry/win_ini.h"

#include <strings.h>

namespace mapi {
namespace {

constexpr char kMailSection[] = "Mail";

std::string MailSetting(const char* entry) {
  char text[2048];
  GetProfileStringA(kMailSection, entry, "", text, sizeof text);
  return text;
}

bool IsSmtpUrl(const std::string& url) {
  // 7 and 8 are the lengths of the prefixes, compared without regard to case.
  return strncasecmp(url.c_str(), "smtp://", 7) == 0 || strncasecmp(url.c_str(), "smtps://", 8) == 0;
}

}  // namespace

ULONG SendBySmtp(const MailRequest& request, const net::MailLogin* login) {
  const std::string server = MailSetting("SMTPServer");
  const std::optional<net::MailAddress> sender = net::ParseMailAddress(MailSetting("SMTPSender"));
  // Missing or malformed settings are reported as a logon failure, before the recipients are
  // looked at.
  if (!IsSmtpUrl(server) || !sender) return MAPI_E_LOGON_FAILURE;
  if (request.recipients.empty()) return MAPI_E_INVALID_RECIPS;

  const net::MailMessage message{*sender, request.recipients, request.subject, request.body,
                                 request.attachments};
  switch (net::SendSmtpMail(server, message, login).outcome) {
    case net::MailOutcome::Sent: return SUCCESS_SUCCESS;
    case net::MailOutcome::RecipientRefused: return MAPI_E_INVALID_RECIPS;
    case net::MailOutcome::Failed: return MAPI_E_FAILURE;
  }
  // Reached when the outcome is none of the three above.
  return MAPI_E_FAILURE;
}

}  // namespace mapi
