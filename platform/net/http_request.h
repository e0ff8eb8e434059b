#pragma once
// A synchronous HTTP request in the shape of the scripting world's XMLHTTP object:
// Open, SetRequestHeader, Send, then Status, StatusText, ResponseText and
// GetResponseHeader. Each step reports its own failure, so a caller can say which
// step failed. TLS is always verified (curl_transfer.h). Requests go out through the
// transport of transport.h.

#include "platform/net/net_result.h"
#include "platform/net/timeouts.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class Transport;

class HttpRequest {
 public:
  void SetTimeouts(const Timeouts& timeouts) { timeouts_ = timeouts; }

  // Starts a new request and forgets the previous answer. Methods "GET" and "POST"
  // (any letter case); URLs "http://" and "https://" only.
  [[nodiscard]] NetResult Open(std::string_view method, std::string_view url);
  // Headers add up in the order given; a later one of the same name does not replace
  // an earlier one.
  [[nodiscard]] NetResult SetRequestHeader(std::string_view name, std::string_view value);
  // Blocks until the whole answer is in. The body goes out with POST only. An answer
  // larger than kMaxAnswerBytes (curl_transfer.h) fails with NetError::AnswerTooLarge
  // as it arrives.
  [[nodiscard]] NetResult Send(std::string_view body = {});

  // 0 until an answer has arrived.
  int Status() const { return status_; }
  // The reason phrase of the status line, "OK" for 200.
  const std::string& StatusText() const { return statusText_; }
  // The body exactly as received (the Gateway sends UTF-8), whatever the status.
  const std::string& ResponseText() const { return responseText_; }
  // Letter case of the name is ignored; several headers of one name are joined with
  // ", "; an absent header gives the empty text.
  std::string GetResponseHeader(std::string_view name) const;

 private:
  enum class Method { Get, Post };
  static size_t ReadHeaderLine(char* data, size_t size, size_t count, void* request);
  NetResult SendThrough(Transport& transport, std::string_view body);
  void ClearAnswer();

  Timeouts timeouts_;
  Method method_ = Method::Get;
  std::string url_;  // empty until opened
  std::vector<std::string> requestHeaders_;

  int status_ = 0;
  std::string statusText_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  std::string responseText_;
};

}  // namespace net
