#pragma once
// The words of a command line's arguments, split as programs on Windows split theirs.

#include <string>
#include <string_view>
#include <vector>

namespace Gantry::internal {

// Blanks (spaces and tabs) separate words except inside double quotes. A quote opens
// or closes quoting and is dropped; inside quotes, two quotes give one. Backslashes
// are plain characters except before a quote: 2n of them give n and the quote does
// its work, 2n + 1 give n and a plain quote. A quoted empty text is an empty word.
std::vector<std::string> SplitCommandWords(std::string_view arguments);

}  // namespace Gantry::internal
