/*
 * Carries out a blocking HTTP request in steps and keeps its answer for the getters. Open checks
 * the method and URL and resets the state, SetRequestHeader collects ready-made header lines, and
 * Send passes them either to an installed Transport or to a fresh CurlTransfer. On the libcurl
 * path ReadHeaderLine fills the status text and headers while the transfer runs, and the status
 * and body are taken over after it succeeds. An empty url_ marks a request that is not open, which
 * makes the later steps refuse.
 */
#include "platform/net/http_request.h"

#include "platform/net/curl_library.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

namespace net {
namespace {

// The casts matter because tolower is undefined for negative values, which a plain char above 0x7F
// may have.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  // Line ends count as blanks here because header lines arrive with their closing CR LF.
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A header name is an HTTP token; anything else could smuggle a second header in.
bool IsHeaderName(std::string_view name) {
  constexpr std::string_view kTokenPunctuation = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           kTokenPunctuation.find(c) != std::string_view::npos;
  });
}

bool IsHeaderValue(std::string_view value) {
  // The length 3 is spelled out because the set holds a NUL, at which a plain literal would end.
  // Without CR and LF a value cannot start another header line, and a NUL would cut the line short
  // at c_str().
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

NetResult Invalid(std::string message) { return {NetError::InvalidRequest, std::move(message)}; }

// Checks the URL at Open, where a caller expects a bad address to be reported.
NetResult CheckUrl(const std::string& url) {
  const CurlLibrary& curl = Curl();
  std::unique_ptr<CURLU, decltype(curl.url_cleanup)> parsed(curl.url(), curl.url_cleanup);
  if (!parsed) throw std::bad_alloc();
  // With no flags libcurl does not guess a missing scheme, so "host/path" fails here. A scheme
  // libcurl supports but we do not, such as ftp, may pass and is caught by the check below.
  CURLUcode code = curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
  if (code != CURLUE_OK) {
    return Invalid(std::string("invalid request: malformed URL (") + curl.url_strerror(code) + ")");
  }
  char* scheme = nullptr;
  curl.url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
  bool web = scheme && (EqualIgnoringCase(scheme, "http") || EqualIgnoringCase(scheme, "https"));
  // libcurl allocated the text, so libcurl must free it, and only after the comparison above has
  // read it.
  curl.free(scheme);
  if (!web) return Invalid("invalid request: only http and https URLs are supported");
  return {};
}

// Borrowed, not owned: it must stay alive while requests may use it, and null brings back the
// libcurl path.
Transport* installedTransport = nullptr;

struct HeaderListCleanup {
  void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};

}  // namespace

void SetTransport(Transport* transport) { installedTransport = transport; }

NetResult HttpRequest::Open(std::string_view method, std::string_view url) {
  // Cleared before anything is checked, so that a failed Open leaves the request closed instead of
  // still pointing at the previous address.
  url_.clear();
  requestHeaders_.clear();
  ClearAnswer();
  if (EqualIgnoringCase(method, "GET")) {
    method_ = Method::Get;
  } else if (EqualIgnoringCase(method, "POST")) {
    method_ = Method::Post;
  } else {
    return Invalid("invalid request: unsupported method \"" + std::string(method) + "\"");
  }
  // c_str() would end at the NUL, and a shorter URL than the caller gave would be checked and
  // used.
  if (url.find('\0') != std::string_view::npos) return Invalid("invalid request: URL holds a NUL");
  std::string checked(url);
  NetResult result = CheckUrl(checked);
  if (result.Succeeded()) url_ = std::move(checked);
  return result;
}

NetResult HttpRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (url_.empty()) return Invalid("invalid request: a header was set before the request was opened");
  if (!IsHeaderName(name)) return Invalid("invalid request: bad header name \"" + std::string(name) + "\"");
  if (!IsHeaderValue(value)) return Invalid("invalid request: header value holds a line break");
  // libcurl reads "Name:" as "remove this header" and "Name;" as "send it empty".
  requestHeaders_.push_back(value.empty() ? std::string(name) + ";"
                                          : std::string(name) + ": " + std::string(value));
  return {};
}

NetResult HttpRequest::Send(std::string_view body) {
  // Runs ahead of the checks, so even a refused Send leaves no earlier answer to be read by
  // mistake.
  ClearAnswer();
  if (url_.empty()) return Invalid("invalid request: the request was sent before it was opened");
  if (installedTransport != nullptr) return SendThrough(*installedTransport, body);

  CurlTransfer transfer(url_, timeouts_);
  const CurlLibrary& curl = Curl();
  CURL* handle = transfer.Handle();
  std::unique_ptr<curl_slist, HeaderListCleanup> headerList;
  auto addHeader = [&headerList, &curl](const std::string& line) {
    // Appending returns the head of the same list, or null with the old list untouched. On null
    // the smart pointer still owns the old list and frees it; on success it must release before
    // the reset, which would otherwise free the nodes that `grown` points to.
    curl_slist* grown = curl.slist_append(headerList.get(), line.c_str());
    if (!grown) throw std::bad_alloc();
    headerList.release();
    headerList.reset(grown);
  };
  // The original object never asks for "100 Continue"; a large body would otherwise
  // wait for an interim answer that not every server sends.
  addHeader("Expect:");
  for (const std::string& line : requestHeaders_) addHeader(line);

  // libcurl keeps only the pointer to this list, and likewise to the POST body, so both must live
  // until Perform() returns.
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
  curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpRequest::ReadHeaderLine);
  curl.easy_setopt(handle, CURLOPT_HEADERDATA, this);
  if (method_ == Method::Post) {
    // A null POSTFIELDS would make libcurl read the body from stdin.
    curl.easy_setopt(handle, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    // The explicit size lets a body hold NUL bytes and spares the view a terminator; without it
    // libcurl would measure the body with strlen.
    curl.easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else {
    curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }

  NetResult result = transfer.Perform();
  if (!result.Succeeded()) {
    // Headers and status text may have come in before the transfer broke off; they are dropped so
    // that a failure never shows half an answer.
    ClearAnswer();
    return result;
  }
  status_ = transfer.ResponseCode();
  responseText_ = transfer.TakeBody();
  return result;
}

NetResult HttpRequest::SendThrough(Transport& transport, std::string_view body) {
  const bool post = method_ == Method::Post;
  IncomingAnswer answer;
  NetResult result = transport.Exchange(
      {post ? "POST" : "GET", url_, requestHeaders_, post ? std::string(body) : std::string()},
      answer);
  // Nothing has been stored yet, so the answer stays as empty as Send left it.
  if (!result.Succeeded()) return result;
  status_ = answer.status;
  statusText_ = std::move(answer.statusText);
  responseText_ = std::move(answer.body);
  return result;
}

// libcurl calls this once for each header line. Returning anything but the full length would abort
// the transfer, so lines that cannot be read are skipped and still counted as taken.
size_t HttpRequest::ReadHeaderLine(char* data, size_t size, size_t count, void* request) {
  auto* self = static_cast<HttpRequest*>(request);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new status line ("HTTP/1.1 200 OK"): an interim answer's headers are forgotten.
    self->responseHeaders_.clear();
    // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 frame the code, and the rest trims to
    // "Not Found". A line without the second space, "HTTP/2 200", gives an empty text.
    size_t codeStart = line.find(' ');
    size_t textStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
    self->statusText_ = textStart == std::string_view::npos ? "" : std::string(Trim(line.substr(textStart)));
    return line.size();
  }
  size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    // Split at the first colon only, so a value with colons of its own, such as a URL or a time,
    // stays whole.
    self->responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return line.size();
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
  std::string joined;
  for (const auto& [headerName, value] : responseHeaders_) {
    if (!EqualIgnoringCase(headerName, name)) continue;
    if (!joined.empty()) joined += ", ";
    joined += value;
  }
  return joined;
}

// The URL and request headers stay, so the same request can be sent again without another Open.
void HttpRequest::ClearAnswer() {
  status_ = 0;
  statusText_.clear();
  responseHeaders_.clear();
  responseText_.clear();
}

}  // namespace net
