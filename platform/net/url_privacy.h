#pragma once
// Whether what is sent to an address can be read on the way.

#include <string_view>

namespace net {

// True when the URL's host is this machine's loopback address written as such:
// 127.0.0.0/8 or ::1, in any form the URL parser reads as one (127.1.2.3, 0177.0.0.2,
// [::1]). False for host names and for text that is no URL. A transfer to such a host
// never goes through a proxy (curl_transfer.h).
bool HasLoopbackHost(std::string_view url);

// True for https and smtps, and for http and smtp to a loopback host (HasLoopbackHost);
// false for any other address, and for text that is no URL. Read by the same parser
// that sends the request.
bool IsPrivateRoute(std::string_view url);

}  // namespace net
