/*
 * Plays the server side of one SMTP conversation and takes the recorded mail apart afterwards. The
 * constructor opens the listener and starts a thread in Serve, which wraps the accepted connection
 * in a Channel and lets Converse answer the commands and fill received_. Received joins that
 * thread before it hands out the record, so the two threads need no lock. The functions at the end
 * work on the recorded text: HeaderValue and MimeParts find headers with RawHeader and undo the
 * encodings.
 */
#include "smtp_sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace {

// Limits the wait for a connection and, turned into seconds, each receive, so a silent client
// cannot hang a test for good.
constexpr int kWaitMilliseconds = 30'000;

}  // namespace

// One accepted connection, plain or TLS, read in CR LF lines.
class SmtpSink::Channel {
 public:
  // Without a certificate file tls_ stays null, which makes Send and ReadLine use the plain
  // socket. The descriptor is borrowed: Serve closes it.
  Channel(int connection, const SinkBehaviour& behaviour) : connection_(connection) {
    if (behaviour.certificateFile.empty()) return;
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(context_, behaviour.certificateFile.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(context_, behaviour.keyFile.c_str(), SSL_FILETYPE_PEM);
    tls_ = SSL_new(context_);
    SSL_set_fd(tls_, connection);
    // A failed handshake leaves the channel closed, and Serve then skips the conversation.
    open_ = SSL_accept(tls_) == 1;
  }
  ~Channel() {
    if (tls_) SSL_free(tls_);
    if (context_) SSL_CTX_free(context_);
  }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  bool Open() const { return open_; }
  void Send(const std::string& text) {
    if (tls_) {
      SSL_write(tls_, text.data(), static_cast<int>(text.size()));
    } else {
      // A client that has already gone then causes an error here instead of a SIGPIPE that would
      // end the test process.
      send(connection_, text.data(), text.size(), MSG_NOSIGNAL);
    }
  }
  // False at the end of the connection.
  bool ReadLine(std::string& line) {
    // A receive may end in mid-line or bring several lines. What follows the first CR LF stays in
    // buffer_ for the next call, so commands sent together are not lost.
    for (;;) {
      const std::size_t end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
      }
      char chunk[4096];
      const long got = tls_ ? SSL_read(tls_, chunk, sizeof chunk)
                            : recv(connection_, chunk, sizeof chunk, 0);
      // Zero means the peer closed, a negative result an error or the receive limit. An unfinished
      // line is not handed out.
      if (got <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  int connection_;
  SSL_CTX* context_ = nullptr;
  SSL* tls_ = nullptr;
  bool open_ = true;
  std::string buffer_;
};

namespace {

// The address between the angle brackets of a MAIL FROM or RCPT TO line.
std::string Bracketed(const std::string& line) {
  const std::size_t open = line.find('<');
  // When '<' is missing, this search starts at npos and fails too. For MAIL FROM:<a@b> the
  // brackets are at 10 and 14, which leaves 14 - 10 - 1 = 3 characters.
  const std::size_t close = line.find('>', open);
  return open == std::string::npos || close == std::string::npos
             ? std::string()
             : line.substr(open + 1, close - open - 1);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter because toupper is undefined for negative char values.
    if (std::toupper(static_cast<unsigned char>(text[i])) !=
        std::toupper(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

std::string DecodeQuotedPrintable(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      decoded += text[i];
    } else if (text.compare(i + 1, 2, "\r\n") == 0) {
      i += 2;  // a soft line break
    } else {
      // Two hex digits must follow: =41 gives "A". Where no hex number can be read, stoi throws.
      decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    }
  }
  return decoded;
}

// Removes the line break together with one space after it, so "a\r\n b" becomes "ab". A line
// continued with a tab is not joined.
std::string Unfolded(std::string text) {
  for (std::size_t fold; (fold = text.find("\r\n ")) != std::string::npos;) text.erase(fold, 3);
  return text;
}

// The headers of a message or a part, up to the blank line.
std::string HeaderBlock(const std::string& message) {
  // The added CR LF in front lets the first header be found like the others. Without a blank line
  // the whole text counts as headers.
  return "\r\n" + message.substr(0, message.find("\r\n\r\n")) + "\r\n";
}

std::string RawHeader(const std::string& message, const std::string& name) {
  const std::string headers = HeaderBlock(message);
  std::size_t start = std::string::npos;
  for (std::size_t at = 0; (at = headers.find("\r\n", at)) != std::string::npos; at += 2) {
    // The colon is part of the comparison, so "To" does not match a longer name that begins with
    // it. The first match wins.
    if (StartsWithNoCase(headers.substr(at + 2, name.size() + 1), name + ":")) {
      start = at + 2 + name.size() + 1;
      break;
    }
  }
  if (start == std::string::npos) return "";
  // Moves on past each line break that a space follows, so that the value includes its
  // continuation lines.
  std::size_t end = start;
  while ((end = headers.find("\r\n", end)) != std::string::npos && headers[end + 2] == ' ') end += 2;
  const std::string value = Unfolded(headers.substr(start, end - start));
  const std::size_t first = value.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : value.substr(first);
}

std::string DecodedWords(const std::string& value) {
  std::string decoded;
  std::size_t at = 0;
  while (at < value.size()) {
    // The marker is 10 characters long, hence the offsets below. Text outside encoded words is
    // copied as it stands.
    const std::size_t word = value.find("=?UTF-8?B?", at);
    if (word == std::string::npos) return decoded + value.substr(at);
    decoded += value.substr(at, word - at);
    const std::size_t end = value.find("?=", word + 10);
    decoded += DecodeBase64(value.substr(word + 10, end - word - 10));
    at = end + 2;
  }
  return decoded;
}

}  // namespace

SmtpSink::SmtpSink(SinkBehaviour behaviour) : behaviour_(std::move(behaviour)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  // The port stays zero, which makes bind choose a free one; getsockname can report it only after
  // that.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener_, 1) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("the SMTP sink cannot listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the listener is ready and port_ is set.
  thread_ = std::thread([this] { Serve(); });
}

SmtpSink::~SmtpSink() {
  // Wakes a sink still waiting for its connection.
  shutdown(listener_, SHUT_RDWR);
  // The join comes before the close, so the thread never works with a descriptor that has been
  // given up.
  if (thread_.joinable()) thread_.join();
  close(listener_);
}

const ReceivedMail& SmtpSink::Received() {
  // After the first call the thread is no longer joinable, so further calls return the same record
  // at once.
  if (thread_.joinable()) thread_.join();
  return received_;
}

void SmtpSink::Serve() {
  pollfd waiting{listener_, POLLIN, 0};
  if (poll(&waiting, 1, kWaitMilliseconds) != 1 || !(waiting.revents & POLLIN)) return;
  const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  timeval limit{kWaitMilliseconds / 1000, 0};
  // Set on the socket before the channel is built, so it covers the TLS handshake as well.
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  {
    // The inner block destroys the channel, and with it the TLS state, before the descriptor is
    // closed.
    Channel channel(connection, behaviour_);
    if (channel.Open()) Converse(channel);
  }
  close(connection);
}

void SmtpSink::Converse(Channel& channel) {
  channel.Send("220 sink ready\r\n");
  std::string line;
  while (channel.ReadLine(line)) {
    if (StartsWithNoCase(line, "EHLO")) {
      // The hyphen after 250 announces another line; the space in the second one ends the reply.
      channel.Send("250-sink\r\n250 AUTH PLAIN\r\n");
    } else if (StartsWithNoCase(line, "AUTH PLAIN")) {
      // "AUTH PLAIN " takes 11 characters, and anything after it is the answer itself. Otherwise
      // an empty challenge asks for the answer on the next line.
      std::string answer = line.size() > 11 ? line.substr(11) : "";
      if (answer.empty()) {
        channel.Send("334 \r\n");
        if (!channel.ReadLine(answer)) return;
      }
      received_.login = DecodeBase64(answer);
      channel.Send("235 accepted\r\n");
    } else if (StartsWithNoCase(line, "MAIL FROM:")) {
      received_.sender = Bracketed(line);
      channel.Send("250 sender ok\r\n");
    } else if (StartsWithNoCase(line, "RCPT TO:")) {
      // A refused recipient is recorded too, so the list shows what was asked for, not what was
      // accepted.
      received_.recipients.push_back(Bracketed(line));
      const bool refused = received_.recipients.back() == behaviour_.refusedRecipient;
      channel.Send(refused ? "550 no such user\r\n" : "250 recipient ok\r\n");
    } else if (StartsWithNoCase(line, "DATA")) {
      channel.Send("354 go on\r\n");
      while (channel.ReadLine(line) && line != ".") {
        // Reached once a first line has been read, which is then dropped; an empty message ends
        // without coming here.
        if (behaviour_.closeMidMessage) return;
        // ReadLine took the CR LF off, so it is put back. A line sent as "..x" is stored as ".x".
        received_.data += (line.starts_with(".") ? line.substr(1) : line) + "\r\n";
      }
      if (behaviour_.neverConfirm) {
        // Silent until the client closes, its QUIT unanswered too.
        while (channel.ReadLine(line)) {
        }
        return;
      }
      // If the connection ended early, line still holds an earlier line and not the lone dot, so
      // the mail does not count as delivered.
      received_.delivered = line == ".";
      channel.Send("250 queued\r\n");
    } else if (StartsWithNoCase(line, "QUIT")) {
      channel.Send("221 bye\r\n");
      return;
    } else {
      channel.Send("250 ok\r\n");
    }
  }
}

// Each character adds 6 bits, and a byte is taken off as soon as 8 are there. "TWE=" gives "Ma":
// after T and W there are 12 bits, the upper 8 are 77, and 4 remain for the next byte. Padding and
// line breaks are skipped, and leftover bits are dropped.
std::string DecodeBase64(const std::string& text) {
  std::string bytes;
  unsigned int bits = 0;
  int count = 0;
  for (const char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '+') value = 62;
    else if (c == '/') value = 63;
    else continue;
    bits = bits << 6 | static_cast<unsigned int>(value);
    if ((count += 6) >= 8) {
      count -= 8;
      bytes += static_cast<char>(bits >> count & 0xFF);
    }
  }
  return bytes;
}

std::string HeaderValue(const std::string& message, const std::string& name) {
  return DecodedWords(RawHeader(message, name));
}

// Expects a multipart message whose Content-Type names a boundary.
std::vector<MimePart> MimeParts(const std::string& message) {
  const std::string type = RawHeader(message, "Content-Type");
  std::string boundary = type.substr(type.find("boundary=") + 9);
  if (boundary.starts_with("\"")) boundary = boundary.substr(1, boundary.find('"', 1) - 1);
  std::vector<MimePart> parts;
  // The CR LF before the dashes belongs to the delimiter, so it does not end up in the content of
  // a part.
  const std::string delimiter = "\r\n--" + boundary;
  std::size_t at = message.find(delimiter);
  // Two dashes straight after the boundary mark the end of the last part.
  while (at != std::string::npos && message.compare(at + delimiter.size(), 2, "--") != 0) {
    const std::size_t start = at + delimiter.size() + 2;
    const std::size_t end = message.find(delimiter, start);
    const std::string part = message.substr(start, end - start);
    const std::string body = part.substr(part.find("\r\n\r\n") + 4);
    const std::string encoding = RawHeader(part, "Content-Transfer-Encoding");
    const std::string disposition = RawHeader(part, "Content-Disposition");
    MimePart decoded;
    if (const std::size_t name = disposition.find("filename=\""); name != std::string::npos) {
      decoded.fileName = DecodedWords(disposition.substr(
          name + 10, disposition.find('"', name + 10) - name - 10));
    }
    // Whatever is not base64 goes through the quoted-printable decoder, which leaves text without
    // an equals sign unchanged.
    decoded.content = encoding == "base64" ? DecodeBase64(body) : DecodeQuotedPrintable(body);
    parts.push_back(std::move(decoded));
    at = end;
  }
  return parts;
}
