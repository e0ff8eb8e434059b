#pragma once
// One mail message sent by SMTP through libcurl's MIME support: a text part and the
// attached files, read when the message goes out. TLS is verified as in every transfer
// of ours (curl_transfer.h); a plain smtp:// server must offer STARTTLS unless it is
// this machine's loopback address.

#include "platform/net/mail_text.h"
#include "platform/net/timeouts.h"

#include <string>
#include <vector>

namespace net {

struct MailAttachment {
  std::string path;  // read at send time
  std::string name;  // the file name the recipient sees, as file-system bytes
};

struct MailMessage {
  MailAddress sender;  // envelope sender and From
  std::vector<MailAddress> recipients;
  std::string subject;  // single-byte (cp1252), as the body
  std::string body;
  std::vector<MailAttachment> attachments;
};

// Held in memory only; never written to a log or an error text.
struct MailLogin {
  std::string user;
  std::string password;
};

enum class MailOutcome { Sent, RecipientRefused, Failed };

struct MailResult {
  MailOutcome outcome = MailOutcome::Sent;
  std::string message;  // why it failed; never holds the login or the message
};

// `server` is an smtp:// or smtps:// URL. Without a login, libcurl's .netrc is used
// when it names the server. The whole send, the closing of the connection included,
// ends within the total limit.
MailResult SendSmtpMail(const std::string& server, const MailMessage& message,
                        const MailLogin* login, const Timeouts& timeouts = {});

}  // namespace net
