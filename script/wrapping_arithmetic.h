#pragma once
// The script's integer arithmetic: signed 64-bit, wrapping on overflow; division
// truncates toward zero and the remainder takes the sign of the dividend.

#include <cstdint>

#include "script/error_code.h"

namespace Tolk {

inline std::int64_t WrappingAdd(std::int64_t left, std::int64_t right) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(left) +
                                   static_cast<std::uint64_t>(right));
}

inline std::int64_t WrappingSubtract(std::int64_t left, std::int64_t right) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(left) -
                                   static_cast<std::uint64_t>(right));
}

inline std::int64_t WrappingMultiply(std::int64_t left, std::int64_t right) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(left) *
                                   static_cast<std::uint64_t>(right));
}

inline std::int64_t WrappingNegate(std::int64_t value) { return WrappingSubtract(0, value); }

// The smallest value divided by -1 does not fit: it wraps to itself, remainder 0,
// instead of trapping.
inline std::int64_t WrappingDivide(std::int64_t dividend, std::int64_t divisor) {
  if (divisor == 0) throw kDivideByZero;
  return divisor == -1 ? WrappingNegate(dividend) : dividend / divisor;
}

inline std::int64_t WrappingRemainder(std::int64_t dividend, std::int64_t divisor) {
  if (divisor == 0) throw kDivideByZero;
  return divisor == -1 ? 0 : dividend % divisor;
}

}  // namespace Tolk
