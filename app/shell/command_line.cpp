/*
 * Splits the arguments of a process into the program's own keywords and the words meant for
 * another parser, looking at each argument by itself. The keyword reader and the filter drop a
 * switch mark in the same way, so "/URL=x" is both read as a keyword and kept from the other
 * parser. Both start at index 1, past the program's name, whereas the joined command line includes
 * it.
 */
#include "app/shell/command_line.h"

#include <optional>
#include <string_view>

namespace {

// A keyword may be written as a switch.
std::string_view WithoutSwitchMark(std::string_view argument) {
  // One mark is dropped, so "--IRMARK" becomes "-IRMARK" and is no keyword. The empty test comes
  // first because front() needs a character.
  if (!argument.empty() && (argument.front() == '/' || argument.front() == '-')) {
    argument.remove_prefix(1);
  }
  return argument;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of a shorter text, which then simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// The value as written after the keyword, or the inside of its quotes.
std::string ValueWithoutQuotes(std::string_view value) {
  if (!value.empty() && value.front() == '"') {
    value.remove_prefix(1);
    // Without a closing quote find gives npos and the whole rest is kept; text after a closing
    // quote is dropped.
    value = value.substr(0, value.find('"'));
  }
  return std::string(value);
}

// The value of the first argument that starts with `keyword`.
std::optional<std::string> FindValue(const std::vector<std::string>& arguments,
                                     std::string_view keyword) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = WithoutSwitchMark(arguments[i]);
    // The first match ends the search even when its value is empty.
    if (StartsWith(argument, keyword)) return ValueWithoutQuotes(argument.substr(keyword.size()));
  }
  return std::nullopt;
}

std::string FindValueOfEither(const std::vector<std::string>& arguments, std::string_view upper,
                              std::string_view lower) {
  if (auto value = FindValue(arguments, upper)) return *value;
  return FindValue(arguments, lower).value_or("");
}

bool IsOwnKeyword(std::string_view argument) {
  argument = WithoutSwitchMark(argument);
  return StartsWith(argument, "LOMUX=") || StartsWith(argument, "lomux=") ||
         StartsWith(argument, "URL=") || StartsWith(argument, "url=") || argument == "IRMARK";
}

bool HasBlank(std::string_view text) {
  return text.find_first_of(" \t\r\n") != std::string_view::npos;
}

}  // namespace

LomuxKeywords ReadLomuxKeywords(const std::vector<std::string>& arguments) {
  LomuxKeywords keywords;
  keywords.returnFilePath = FindValueOfEither(arguments, "LOMUX=", "lomux=");
  keywords.submissionUrl = FindValueOfEither(arguments, "URL=", "url=");
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (WithoutSwitchMark(arguments[i]) == "IRMARK") keywords.irmarkOnly = true;
  }
  return keywords;
}

std::vector<std::string> FrameworkWords(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (!IsOwnKeyword(arguments[i])) words.push_back(arguments[i]);
  }
  return words;
}

std::string BuildCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    // An argument such as LOMUX="/my returns/r.qvz" carries its own quotes; a second pair around
    // it would end at the first inner quote.
    const bool quoted = HasBlank(argument) && argument.find('"') == std::string::npos;
    line += quoted ? '"' + argument + '"' : argument;
  }
  return line;
}
