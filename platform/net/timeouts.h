#pragma once
// The two time limits of a request.

#include <chrono>

namespace net {

struct Timeouts {
  std::chrono::milliseconds connect{30'000};  // includes the TLS handshake
  std::chrono::milliseconds total{120'000};   // the whole exchange, answer included
};

}  // namespace net
