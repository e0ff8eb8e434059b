#pragma once
// Texts given to a POSIX shell, for the commands a program prints for its user to run
// and the command lines tests build. Inline, so that a test program that links nothing
// else of the platform can use it.

#include <string>
#include <string_view>

// `text` as one word of a shell command: as it stands when it holds nothing a shell
// reads specially, else in single quotes, an apostrophe written as '\''.
inline std::string ShellWord(std::string_view text) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+=.,:/@%";
  if (!text.empty() && text.find_first_not_of(kPlain) == std::string_view::npos) {
    return std::string(text);
  }
  std::string word = "'";
  for (const char c : text) {
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}
