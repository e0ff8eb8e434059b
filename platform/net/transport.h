#pragma once
// Where every HttpRequest goes: libcurl, unless a test has put a transport of its own in
// its place to see each attempt and answer it, so that nothing leaves the machine.

#include "platform/net/net_result.h"

#include <string>
#include <vector>

namespace net {

struct OutgoingRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers;  // "Name: value" ("Name;" when empty), in the order set
  std::string body;
};

struct IncomingAnswer {
  int status = 0;
  std::string statusText;
  std::string body;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Fills `answer` when the result succeeds.
  virtual NetResult Exchange(const OutgoingRequest& request, IncomingAnswer& answer) = 0;
};

// Requests go to `transport` (not owned) until it is replaced; null goes back to libcurl.
void SetTransport(Transport* transport);

}  // namespace net
