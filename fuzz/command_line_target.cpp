// The program's command line: the input's lines are its arguments, read for the
// program's keywords and the framework's words, and joined into the process's line.
#include "app/shell/command_line.h"
#include "fuzz/fuzz_targets.h"

#include <string_view>

int FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  ReadLomuxKeywords(arguments);
  FrameworkWords(arguments);
  BuildCommandLine(arguments);
  return 0;
}
