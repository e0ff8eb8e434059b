/*
 * Looks through the raw command line for a "/" followed by the wanted name, then takes the text up
 * to the next "/". Each failed match resumes the search after the slash just tried, so the first
 * match in the line wins.
 */
#include "util/command_line_arg.h"

#include "platform/win/command_line.h"
#include "util/char_class.h"

#include <cstring>
#include <string_view>

using Gantry::internal::IsWhiteSpace;
using Gantry::internal::UpperCase;

namespace {

std::size_t SkipWhiteSpace(std::string_view line, std::size_t at) {
  while (at < line.size() && IsWhiteSpace(line[at])) ++at;
  return at;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool GetCommandLineArg(const char* name, std::string& value) {
  value.clear();
  if (name == nullptr) return false;
  const std::string_view line = GetCommandLineA();
  const std::size_t nameLength = std::strlen(name);
  std::size_t at = 0;
  for (;;) {
    const std::size_t slash = line.find('/', at);
    if (slash == std::string_view::npos) return false;
    at = SkipWhiteSpace(line, slash + 1);
    std::size_t matched = 0;
    while (matched < nameLength && at + matched < line.size() &&
           UpperCase(line[at + matched]) == UpperCase(name[matched])) {
      ++matched;
    }
    // The line ends inside the name or right after it: nothing further can match.
    if (at + matched == line.size()) return false;
    // White space must follow, or a longer name would match: looking for "file" in "/filename x"
    // matches four characters, then meets "n" and searches on.
    if (matched == nameLength && IsWhiteSpace(line[at + matched])) {
      at = SkipWhiteSpace(line, at + matched);
      break;
    }
  }
  const std::size_t end = line.find('/', at);
  // With no further slash npos itself is the length, and substr cuts it to what is left.
  const std::size_t length = end == std::string_view::npos ? end : end - at;
  value = Trimmed(line.substr(at, length));
  return true;
}
