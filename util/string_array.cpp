/*
 * Cuts a text into strings in one forward walk, and joins strings into one text.
 */
#include "util/string_array.h"

#include "util/argument_check.h"

#include <string_view>

void SplitString(const char* text, const char* separator, std::vector<std::string>& parts) {
  Gantry::internal::RequireText(text, "SplitString");
  parts.clear();
  const std::string_view whole(text);
  if (separator == nullptr) {
    if (!whole.empty()) parts.emplace_back(whole);
    return;
  }
  const std::string_view sep(separator);
  // An empty separator is found at `position` itself, so the loop below would never advance.
  if (sep.empty()) {
    for (char c : whole) parts.emplace_back(1, c);
    return;
  }
  std::size_t position = 0;
  // "a,,b," split at "," gives "a", "" and "b"; `position` is then 5, the text's size, which ends
  // the loop.
  while (position < whole.size()) {
    std::size_t end = whole.find(sep, position);
    if (end == std::string_view::npos) end = whole.size();
    parts.emplace_back(whole.substr(position, end - position));
    position = end + sep.size();
  }
}

std::string JoinStringArray(const std::vector<std::string>& parts, const char* separator) {
  // The explicit length 1 takes in the literal's zero byte; without it the view would be empty.
  const std::string_view sep = separator ? std::string_view(separator) : std::string_view("", 1);
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += sep;
    joined += parts[i];
  }
  return joined;
}
