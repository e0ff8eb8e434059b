#pragma once
// One libcurl transfer set up the way every request of ours goes out: TLS peer and host
// always verified against the system store plus the extra CA (extra_ca.h), no proxy for
// loopback hosts, no automatic redirects, HTTP/1.1, both time limits, and a largest
// answer. The caller adds its method, headers and callbacks (SetOption, or on Handle())
// and calls Perform() once.

#include "platform/net/curl_library.h"
#include "platform/net/extra_ca.h"
#include "platform/net/net_result.h"
#include "platform/net/timeouts.h"

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>

namespace net {

// The largest answer a transfer keeps unless its caller sets another. Gateway answers
// take kilobytes; the largest, a list of status records, some 200 bytes a record, so
// this still holds a list of 300,000. A peer that sends without end costs this much
// memory and no more.
inline constexpr std::uint64_t kMaxAnswerBytes = std::uint64_t{64} << 20;

// The schemes a transfer may use, redirects and the URL itself included.
enum class Protocols { Web, Mail };

class CurlTransfer {
 public:
  // Throws std::runtime_error when libcurl cannot make a handle (out of memory).
  CurlTransfer(const std::string& url, const Timeouts& timeouts,
               Protocols protocols = Protocols::Web);
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* Handle() const { return handle_.get(); }

  // Keeps the first failure: one option libcurl refuses must stop the transfer, not
  // weaken it.
  template <class Value>
  void SetOption(CURLoption option, Value value);

  // An answer larger than `bytes` fails the transfer (NetError::AnswerTooLarge): at
  // once when its announced length says so, else the moment it passes, so that no more
  // than `bytes` is ever held.
  void SetMaxBodySize(std::uint64_t bytes);

  // Runs the exchange. The body is kept whatever the HTTP status: a 500 with a body
  // is an answer, not a failure.
  NetResult Perform();
  int ResponseCode() const;
  std::string TakeBody() { return std::move(body_); }

 private:
  struct Cleanup {
    void operator()(CURL* handle) const;
  };
  static size_t AppendBody(char* data, size_t size, size_t count, void* transfer);
  NetResult Failure(CURLcode code) const;

  std::unique_ptr<CURL, Cleanup> handle_;
  CURLcode setupResult_ = CURLE_OK;
  char errorText_[CURL_ERROR_SIZE] = {};
  ExtraCa extraCa_;
  std::string body_;
  std::uint64_t maxBodySize_ = 0;
  bool bodyTooLarge_ = false;
};

template <class Value>
void CurlTransfer::SetOption(CURLoption option, Value value) {
  CURLcode code = Curl().easy_setopt(handle_.get(), option, value);
  if (setupResult_ == CURLE_OK) setupResult_ = code;
}

}  // namespace net
