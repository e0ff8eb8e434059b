#include "platform/net/curl_transfer.h"

#include "platform/net/curl_library.h"
#include "platform/net/url_privacy.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace net {
namespace {

// localhost never goes through a proxy, nor do loopback addresses (below). The user's
// no_proxy still counts, because setting CURLOPT_NOPROXY makes libcurl ignore the
// environment's; it is read as libcurl reads it: no_proxy before NO_PROXY, an empty one
// as unset, and exactly "*" as no proxy for any host, which it no longer is once
// appended to our list.
constexpr std::string_view kNeverProxied = "localhost";

std::string NoProxyList() {
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    if (std::string_view(value) == "*") return value;
    return std::string(kNeverProxied) + "," + value;
  }
  return std::string(kNeverProxied);
}

struct Classification {
  CURLcode code;
  NetError error;
};
constexpr Classification kClassifications[] = {
    {CURLE_URL_MALFORMAT, NetError::InvalidRequest},
    {CURLE_UNSUPPORTED_PROTOCOL, NetError::InvalidRequest},
    {CURLE_COULDNT_RESOLVE_HOST, NetError::DnsFailure},
    {CURLE_COULDNT_RESOLVE_PROXY, NetError::DnsFailure},
    {CURLE_COULDNT_CONNECT, NetError::ConnectFailed},
    {CURLE_OPERATION_TIMEDOUT, NetError::Timeout},
    {CURLE_SSL_CONNECT_ERROR, NetError::TlsFailure},
    {CURLE_PEER_FAILED_VERIFICATION, NetError::TlsFailure},
    {CURLE_SSL_CERTPROBLEM, NetError::TlsFailure},
    {CURLE_SSL_CIPHER, NetError::TlsFailure},
    {CURLE_SSL_CACERT_BADFILE, NetError::TlsFailure},
    {CURLE_SSL_ISSUER_ERROR, NetError::TlsFailure},
    {CURLE_SSL_CRL_BADFILE, NetError::TlsFailure},
    {CURLE_SSL_INVALIDCERTSTATUS, NetError::TlsFailure},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, NetError::TlsFailure},
    {CURLE_USE_SSL_FAILED, NetError::TlsFailure},
};

const char* Headline(NetError error) {
  switch (error) {
    case NetError::None: return "";
    case NetError::InvalidRequest: return "invalid request";
    case NetError::DnsFailure: return "the host name could not be resolved";
    case NetError::ConnectionRefused: return "the server refused the connection";
    case NetError::ConnectFailed: return "the server could not be reached";
    case NetError::TlsFailure: return "the secure connection failed (certificate or TLS)";
    case NetError::Timeout: return "the request timed out";
    case NetError::AnswerTooLarge: return "the answer was too large";
    case NetError::TransferFailed: return "the transfer failed";
  }
  return "the transfer failed";
}

}  // namespace

CurlTransfer::CurlTransfer(const std::string& url, const Timeouts& timeouts, Protocols protocols)
    : extraCa_(ExtraCaFromEnvironment()) {
  const CurlLibrary& curl = Curl();
  handle_.reset(curl.easy_init());
  if (!handle_) throw std::runtime_error("libcurl could not create a transfer");
  CURL* handle = handle_.get();

  // Keep the first failure: one missing option (say, a libcurl without OpenSSL that
  // cannot take the extra CA) must stop the transfer, not weaken it.
  auto keep = [this](CURLcode code) {
    if (setupResult_ == CURLE_OK) setupResult_ = code;
  };
  keep(curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText_));
  keep(curl.easy_setopt(handle, CURLOPT_URL, url.c_str()));
  keep(curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR,
                        protocols == Protocols::Mail ? "smtp,smtps" : "http,https"));
  keep(curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
  keep(curl.easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
  keep(curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L));
  keep(curl.easy_setopt(handle, CURLOPT_NOPROXY, NoProxyList().c_str()));
  // What may travel in clear to this machine (url_privacy.h) must not travel to a proxy,
  // whichever variable names it (http_proxy, ALL_PROXY, ...) and however the address is
  // written: no proxy at all for a loopback host.
  if (HasLoopbackHost(url)) keep(curl.easy_setopt(handle, CURLOPT_PROXY, ""));
  keep(curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                        static_cast<long>(timeouts.connect.count())));
  keep(curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count())));

  keep(curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
  keep(curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
  keep(curl.easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCaToContext));
  keep(curl.easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &extraCa_));
  // No shared CA store: each transfer builds its own, so that the extra CA of one
  // never lingers into another made after the variable changed.
  keep(curl.easy_setopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L));

  keep(curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::AppendBody));
  keep(curl.easy_setopt(handle, CURLOPT_WRITEDATA, this));
  SetMaxBodySize(kMaxAnswerBytes);
}

void CurlTransfer::Cleanup::operator()(CURL* handle) const { Curl().easy_cleanup(handle); }

void CurlTransfer::SetMaxBodySize(std::uint64_t bytes) {
  maxBodySize_ = bytes;
  // libcurl checks only an announced length against it; AppendBody checks the rest.
  SetOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bytes));
}

size_t CurlTransfer::AppendBody(char* data, size_t size, size_t count, void* transfer) {
  auto* self = static_cast<CurlTransfer*>(transfer);
  const size_t length = size * count;
  if (length > self->maxBodySize_ - self->body_.size()) {
    self->bodyTooLarge_ = true;
    return 0;  // fewer bytes than given: libcurl ends the transfer
  }
  self->body_.append(data, length);
  return length;
}

NetResult CurlTransfer::Perform() {
  if (setupResult_ != CURLE_OK) return Failure(setupResult_);
  CURLcode code = Curl().easy_perform(handle_.get());
  if (code != CURLE_OK) {
    body_.clear();
    return Failure(code);
  }
  return {};
}

int CurlTransfer::ResponseCode() const {
  long code = 0;
  Curl().easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &code);
  return static_cast<int>(code);
}

NetResult CurlTransfer::Failure(CURLcode code) const {
  if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    return {NetError::AnswerTooLarge, std::string(Headline(NetError::AnswerTooLarge)) +
                                          ": more than " + std::to_string(maxBodySize_) +
                                          " bytes"};
  }
  NetError error = NetError::TransferFailed;
  for (const Classification& entry : kClassifications) {
    if (entry.code == code) error = entry.error;
  }
  if (code == CURLE_COULDNT_CONNECT) {
    long osError = 0;
    Curl().easy_getinfo(handle_.get(), CURLINFO_OS_ERRNO, &osError);
    if (osError == ECONNREFUSED) error = NetError::ConnectionRefused;
  }
  std::string detail = !extraCa_.failure.empty() ? extraCa_.failure
                       : errorText_[0] != '\0'   ? std::string(errorText_)
                                                 : std::string(Curl().easy_strerror(code));
  return {error, std::string(Headline(error)) + ": " + detail};
}

}  // namespace net
