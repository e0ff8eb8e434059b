#pragma once
// A one-message SMTP server on 127.0.0.1 for the mailer's tests: it takes one
// connection on a port the OS picks, records the conversation and can refuse a named
// recipient, close the connection half-way through the message or never confirm it.

#include <string>
#include <thread>
#include <vector>

struct SinkBehaviour {
  std::string refusedRecipient;   // answered 550
  bool closeMidMessage = false;   // drops the connection after the first message bytes
  bool neverConfirm = false;      // takes the whole message, then answers nothing more
  // With both, the sink speaks TLS from the start (smtps) with this certificate.
  std::string certificateFile;
  std::string keyFile;
};

struct ReceivedMail {
  std::string sender;                   // from MAIL FROM, without the brackets
  std::vector<std::string> recipients;  // from each RCPT TO
  std::string login;                    // the decoded AUTH PLAIN answer
  std::string data;                     // the message, dot-stuffing undone
  bool delivered = false;               // the message ended and was accepted
};

class SmtpSink {
 public:
  explicit SmtpSink(SinkBehaviour behaviour = {});
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  std::string Url() const {
    return (behaviour_.certificateFile.empty() ? "smtp" : "smtps") + std::string("://127.0.0.1:") +
           std::to_string(port_);
  }
  // Waits for the conversation to end.
  const ReceivedMail& Received();

 private:
  class Channel;
  void Serve();
  void Converse(Channel& channel);

  SinkBehaviour behaviour_;
  int listener_ = -1;
  int port_ = 0;
  ReceivedMail received_;
  std::thread thread_;
};

// Helpers to read what arrived.
std::string DecodeBase64(const std::string& text);
// A header's value, unfolded, with encoded words decoded to UTF-8.
std::string HeaderValue(const std::string& message, const std::string& name);

struct MimePart {
  std::string fileName;  // empty for the text
  std::string content;   // transfer encoding undone
};
std::vector<MimePart> MimeParts(const std::string& message);
