#include "platform/net/smtp_mail.h"

#include "platform/net/curl_library.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/url_privacy.h"
#include "platform/text/encoding.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <new>

namespace net {
namespace {

struct SlistFree {
  void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

struct MimeFree {
  void operator()(curl_mime* mime) const { Curl().mime_free(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeFree>;

void Append(Slist& list, const std::string& line) {
  curl_slist* longer = Curl().slist_append(list.get(), line.c_str());
  if (longer == nullptr) throw std::bad_alloc();
  list.release();
  list.reset(longer);
}

// RFC 5322 date in UTC, with English names whatever the process's locale.
std::string DateHeader() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d +0000",
                kDays[utc.tm_wday], utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

Slist Headers(const MailMessage& message) {
  Slist headers;
  Append(headers, DateHeader());
  Append(headers, "From: " + HeaderAddress(message.sender));
  std::string to;
  for (const MailAddress& recipient : message.recipients) {
    to += (to.empty() ? "To: " : ",\r\n ") + HeaderAddress(recipient);
  }
  if (!to.empty()) Append(headers, to);
  Append(headers, "Subject: " + EncodedHeaderText(Utf8FromAnsi(message.subject)));
  return headers;
}

Slist Envelope(const MailMessage& message) {
  Slist recipients;
  for (const MailAddress& recipient : message.recipients) {
    Append(recipients, "<" + recipient.address + ">");
  }
  return recipients;
}

// A file name is shown as the file system's UTF-8 when it is that, else as single-byte.
std::string Utf8FileName(const std::string& name) {
  return FindMalformedUtf8(name) == std::string::npos ? name : Utf8FromAnsi(name);
}

Mime Body(CurlTransfer& transfer, const MailMessage& message) {
  const CurlLibrary& curl = Curl();
  Mime mime(curl.mime_init(transfer.Handle()));
  if (!mime) throw std::bad_alloc();
  auto addPart = [&]() {
    curl_mimepart* part = curl.mime_addpart(mime.get());
    if (part == nullptr) throw std::bad_alloc();
    return part;
  };
  auto keep = [&](CURLcode code) {
    if (code != CURLE_OK) throw std::bad_alloc();
  };
  const std::string text = Utf8FromAnsi(message.body);
  curl_mimepart* part = addPart();
  keep(curl.mime_data(part, text.data(), text.size()));
  keep(curl.mime_type(part, "text/plain; charset=utf-8"));
  keep(curl.mime_encoder(part, "quoted-printable"));
  for (const MailAttachment& attachment : message.attachments) {
    part = addPart();
    keep(curl.mime_filedata(part, attachment.path.c_str()));
    keep(curl.mime_filename(part, EncodedHeaderText(Utf8FileName(attachment.name)).c_str()));
    keep(curl.mime_type(part, "application/octet-stream"));
    keep(curl.mime_encoder(part, "base64"));
  }
  return mime;
}

// Follows the conversation, so that a refusal can be told to be a recipient's. Only
// the start of each line is looked at: the rest of one may be a login.
struct Conversation {
  bool recipientCommandLast = false;
  bool recipientRefused = false;

  static int Watch(CURL*, curl_infotype type, char* data, size_t size, void* watched) {
    auto& conversation = *static_cast<Conversation*>(watched);
    const std::string_view line(data, size);
    if (type == CURLINFO_HEADER_OUT) {
      conversation.recipientCommandLast = line.starts_with("RCPT ");
    } else if (type == CURLINFO_HEADER_IN && conversation.recipientCommandLast &&
               (line.starts_with('4') || line.starts_with('5'))) {
      conversation.recipientRefused = true;
    }
    return 0;
  }
};

// libcurl waits for each reply of the server up to its server-response limit, and for
// the reply to the QUIT that closes the connection up to that alone: the total limit
// does not cover the closing. A quarter of the total (in whole seconds, at least one,
// as libcurl counts it) goes to each reply and the transfer has the rest, so that a
// send whose server falls silent still ends within the total.
struct MailLimits {
  Timeouts transfer;
  long replySeconds;
};

MailLimits SplitLimits(const Timeouts& timeouts) {
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  const seconds reply =
      std::max(seconds(1), std::chrono::duration_cast<seconds>(timeouts.total / 4));
  return {{timeouts.connect, std::max<milliseconds>(timeouts.total - reply, milliseconds(1))},
          static_cast<long>(reply.count())};
}

}  // namespace

MailResult SendSmtpMail(const std::string& server, const MailMessage& message,
                        const MailLogin* login, const Timeouts& timeouts) {
  // Everything the transfer points at outlives it: closing the connection still talks.
  Conversation conversation;
  const std::string sender = "<" + message.sender.address + ">";
  Slist recipients = Envelope(message);
  Slist headers = Headers(message);
  Mime body;
  const MailLimits limits = SplitLimits(timeouts);
  CurlTransfer transfer(server, limits.transfer, Protocols::Mail);
  transfer.SetOption(CURLOPT_SERVER_RESPONSE_TIMEOUT, limits.replySeconds);

  transfer.SetOption(CURLOPT_USE_SSL,
                     static_cast<long>(IsPrivateRoute(server) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (login != nullptr) {
    transfer.SetOption(CURLOPT_USERNAME, login->user.c_str());
    transfer.SetOption(CURLOPT_PASSWORD, login->password.c_str());
  } else {
    transfer.SetOption(CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
  }
  transfer.SetOption(CURLOPT_MAIL_FROM, sender.c_str());
  transfer.SetOption(CURLOPT_MAIL_RCPT, recipients.get());
  transfer.SetOption(CURLOPT_HTTPHEADER, headers.get());
  body = Body(transfer, message);
  transfer.SetOption(CURLOPT_MIMEPOST, body.get());
  // The watcher needs the debug stream on; with a callback of our own nothing is printed.
  transfer.SetOption(CURLOPT_DEBUGFUNCTION, &Conversation::Watch);
  transfer.SetOption(CURLOPT_DEBUGDATA, &conversation);
  transfer.SetOption(CURLOPT_VERBOSE, 1L);

  const NetResult result = transfer.Perform();
  if (result.Succeeded()) return {};
  if (conversation.recipientRefused) {
    return {MailOutcome::RecipientRefused, result.message};
  }
  return {MailOutcome::Failed, result.message};
}

}  // namespace net
