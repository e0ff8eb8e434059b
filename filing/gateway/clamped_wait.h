#pragma once
// The wait before the Gateway is asked again. Defined here in full so that a program
// that drives the component from outside (ff_client) waits by the same rule as the
// filing dialog without linking the component.

#include <algorithm>
#include <chrono>
#include <cmath>

// The Gateway names the seconds to wait; whatever it says, the wait lasts from 1 to
// 60 seconds, so that it neither hammers the Gateway nor hangs the filing.
inline std::chrono::seconds ClampedWait(double seconds) {
  const double clamped = std::isnan(seconds) ? 1.0 : std::clamp(std::round(seconds), 1.0, 60.0);
  return std::chrono::seconds(static_cast<long>(clamped));
}
