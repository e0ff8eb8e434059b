#pragma once
// One libcurl transfer set up the way every request of ours goes out: TLS peer and host
// always verified against the system store plus the extra CA (extra_ca.h), no proxy for
// loopback hosts, no automatic redirects, HTTP/1.1, both time limits. The caller adds
// its method, headers and callbacks (SetOption, or on Handle()) and calls Perform() once.

#include "platform/net/curl_library.h"
#include "platform/net/extra_ca.h"
#include "platform/net/net_result.h"
#include "platform/net/timeouts.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace net {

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
};

template <class Value>
void CurlTransfer::SetOption(CURLoption option, Value value) {
  CURLcode code = Curl().easy_setopt(handle_.get(), option, value);
  if (setupResult_ == CURLE_OK) setupResult_ = code;
}

}  // namespace net
