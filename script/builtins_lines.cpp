// Line built-ins. A break is a carriage return or a line feed, and the character
// after it too when that one is also a break character: "\r\n", "\n\n" and "\r\r"
// each end one line.

#include <string_view>

#include "script/builtin_calls.h"
#include "script/builtins.h"

namespace Tolk {
namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Takes the first line off `text`, with the break that ends it.
std::string_view TakeLine(std::string_view& text) {
  std::size_t end = 0;
  while (end < text.size() && !IsBreak(text[end])) ++end;
  const std::string_view line = text.substr(0, end);
  if (end < text.size()) ++end;
  if (end < text.size() && IsBreak(text[end])) ++end;
  text.remove_prefix(end);
  return line;
}

}  // namespace

// A line number past the last line, or a negative one, gives "".
void GetStringLine(CMachine& machine) {
  std::string_view text = TextArgument(machine, 0, 2);
  const std::int64_t wanted = IntArgument(machine, 1, 2);
  std::int64_t skipped = 0;
  for (; skipped < wanted && !text.empty(); ++skipped) TakeLine(text);
  SetHeapTextResult(machine, wanted >= 0 && skipped == wanted ? TakeLine(text) : "");
}

void GetNumLines(CMachine& machine) {
  std::string_view text = TextArgument(machine, 0, 1);
  std::int64_t count = 0;
  for (; !text.empty(); ++count) TakeLine(text);
  machine.SetA(count);
}

}  // namespace Tolk
