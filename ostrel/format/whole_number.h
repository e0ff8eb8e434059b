#pragma once
// Whole numbers as a .qvz file writes them: plain decimal, an optional "-", nothing else.

#include <charconv>
#include <optional>
#include <string_view>

// Nullopt for any other text or a number out of the range of `Integer`.
template <class Integer>
std::optional<Integer> WholeFromText(std::string_view text, int base = 10) {
  Integer value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}
