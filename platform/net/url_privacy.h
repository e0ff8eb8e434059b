#pragma once
// Whether what is sent to an address can be read on the way.

#include <string_view>

namespace net {

// True for https and smtps, and for http and smtp to this machine's loopback address
// (127.0.0.0/8 or ::1) written as such; false for any other address, host names
// included, and for text that is no URL. Read by the same parser that sends the request.
bool IsPrivateRoute(std::string_view url);

}  // namespace net
