#pragma once
// The professional product's internal settings for a new client, in its own notation:
// 2,680 characters beginning "N59cf.", then numbered records "R<hex>.0,". Every new
// client row carries it unchanged.

#include <array>
#include <cstddef>

namespace recordsets {

constexpr std::size_t kClientInternalLength = 2680;

constexpr std::array<char, kClientInternalLength + 1> MakeClientInternalDefault() {
  constexpr char kHex[] = "0123456789abcdef";
  std::array<char, kClientInternalLength + 1> text{};
  std::size_t at = 0;
  for (char c : {'N', '5', '9', 'c', 'f', '.'}) text[at++] = c;
  for (int record = 0; at < kClientInternalLength; ++record) {
    const char number[] = {kHex[(record >> 8) & 15], kHex[(record >> 4) & 15], kHex[record & 15]};
    for (char c : {'R', number[0], number[1], number[2], '.', '0', ','}) {
      if (at < kClientInternalLength) text[at++] = c;
    }
  }
  return text;  // zero-terminated: the last element was never written
}

inline constexpr auto kClientInternalDefault = MakeClientInternalDefault();

}  // namespace recordsets
