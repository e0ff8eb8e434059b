/*
 * Judges a URL by having libcurl's parser split it and testing the host as a literal address, with
 * no name lookup. Both public functions share that one reading, and text the parser rejects makes
 * each of them answer false.
 */
#include "platform/net/url_privacy.h"

#include "platform/net/curl_library.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace net {
namespace {

// Owns a string that url_get allocated; it has to go back through libcurl's own free, on the early
// returns too.
struct CurlText {
  char* text = nullptr;
  ~CurlText() {
    if (text) Curl().free(text);
  }
  std::string_view View() const { return text ? std::string_view(text) : std::string_view(); }
};

bool IsLoopbackHost(std::string_view host) {
  in_addr ipv4{};
  if (inet_pton(AF_INET, std::string(host).c_str(), &ipv4) == 1) {
    return (ntohl(ipv4.s_addr) >> 24) == 127;
  }
  // The parser gives an IPv6 address in its brackets.
  if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
  in6_addr ipv6{};
  return inet_pton(AF_INET6, std::string(host.substr(1, host.size() - 2)).c_str(), &ipv6) == 1 &&
         std::memcmp(&ipv6, &in6addr_loopback, sizeof ipv6) == 0;
}

// The scheme, in small letters, and the host of a URL; nothing when it is no URL.
struct SchemeAndHost {
  std::string scheme;
  std::string host;
};

std::optional<SchemeAndHost> ReadSchemeAndHost(std::string_view url) {
  // The parser takes a C string and would stop at an embedded NUL, so only the text before it
  // would be judged.
  if (url.find('\0') != std::string_view::npos) return std::nullopt;
  const CurlLibrary& curl = Curl();
  std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl.url(), curl.url_cleanup);
  if (!parsed) throw std::bad_alloc();
  if (curl.url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  CurlText scheme;
  CurlText host;
  if (curl.url_get(parsed.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK ||
      curl.url_get(parsed.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  return SchemeAndHost{std::string(scheme.View()), std::string(host.View())};
}

}  // namespace

bool HasLoopbackHost(std::string_view url) {
  std::optional<SchemeAndHost> parts = ReadSchemeAndHost(url);
  return parts && IsLoopbackHost(parts->host);
}

bool IsPrivateRoute(std::string_view url) {
  std::optional<SchemeAndHost> parts = ReadSchemeAndHost(url);
  if (!parts) return false;
  if (parts->scheme == "https" || parts->scheme == "smtps") return true;
  return (parts->scheme == "http" || parts->scheme == "smtp") && IsLoopbackHost(parts->host);
}

}  // namespace net
