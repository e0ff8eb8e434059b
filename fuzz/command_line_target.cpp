// The program's command line: the input's lines are its arguments, rebuilt into the one
// line the start-up reads, then read for the program's keywords and the framework's words.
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
  const std::string line = BuildCommandLine(arguments);
  ReadLomuxKeywords(line);
  FrameworkWords(line);
  // The raw input, as another launcher might pass a line already joined.
  ReadLomuxKeywords(input);
  FrameworkWords(input);
  return 0;
}
