/*
 * Scans the arguments once from left to right, building one word for each pass of the outer loop.
 * The quoting state starts afresh with each word, and a quote left open runs to the end of the
 * text.
 */
#include "util/command_words.h"

namespace Gantry::internal {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandWords(std::string_view arguments) {
  std::vector<std::string> words;
  std::size_t at = 0;
  for (;;) {
    while (at < arguments.size() && IsBlank(arguments[at])) ++at;
    if (at == arguments.size()) return words;
    std::string word;
    bool quoted = false;
    while (at < arguments.size() && (quoted || !IsBlank(arguments[at]))) {
      if (arguments[at] == '\\') {
        std::size_t backslashes = 0;
        while (at < arguments.size() && arguments[at] == '\\') ++backslashes, ++at;
        const bool beforeQuote = at < arguments.size() && arguments[at] == '"';
        // Three backslashes before a quote give one backslash and a plain quote. With two, the
        // quote is left for the next pass, where it opens or closes quoting.
        word.append(beforeQuote ? backslashes / 2 : backslashes, '\\');
        if (beforeQuote && backslashes % 2 == 1) {
          word += '"';
          ++at;
        }
      } else if (arguments[at] == '"') {
        ++at;
        if (quoted && at < arguments.size() && arguments[at] == '"') {
          word += '"';
          ++at;
        } else {
          quoted = !quoted;
        }
      } else {
        word += arguments[at++];
      }
    }
    words.push_back(std::move(word));
  }
}

}  // namespace Gantry::internal
