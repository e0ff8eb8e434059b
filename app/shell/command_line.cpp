#include "app/shell/command_line.h"

#include <optional>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One word of the line as written (quotes kept) and as meant (quotes removed).
struct Word {
  std::string written;
  std::string meant;
};

std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    Word word;
    bool quoted = false;
    while (pos < line.size() && (quoted || !IsBlank(line[pos]))) {
      const char c = line[pos++];
      word.written += c;
      if (c == '"') {
        quoted = !quoted;
      } else {
        word.meant += c;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// A keyword may be written as a switch.
std::string_view WithoutSwitchMark(std::string_view word) {
  if (!word.empty() && (word.front() == '/' || word.front() == '-')) word.remove_prefix(1);
  return word;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The value of the first word that starts with `keyword`, its quotes removed.
std::optional<std::string> FindValue(const std::vector<Word>& words, std::string_view keyword) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string_view written = WithoutSwitchMark(words[i].written);
    if (StartsWith(written, keyword)) {
      const std::string_view meant = WithoutSwitchMark(words[i].meant);
      return std::string(meant.substr(keyword.size()));
    }
  }
  return std::nullopt;
}

std::string FindValueOfEither(const std::vector<Word>& words, std::string_view upper,
                              std::string_view lower) {
  if (auto value = FindValue(words, upper)) return *value;
  return FindValue(words, lower).value_or("");
}

bool IsOwnKeyword(std::string_view written) {
  written = WithoutSwitchMark(written);
  return StartsWith(written, "LOMUX=") || StartsWith(written, "lomux=") ||
         StartsWith(written, "URL=") || StartsWith(written, "url=") || written == "IRMARK";
}

bool HasBlank(std::string_view text) {
  for (char c : text) {
    if (IsBlank(c)) return true;
  }
  return false;
}

}  // namespace

std::string BuildCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    const std::size_t equals = argument.find('=');
    const bool alreadyQuoted = argument.find('"') != std::string::npos;
    if (!HasBlank(argument) || alreadyQuoted) {
      line += argument;
    } else if (equals != std::string::npos && IsOwnKeyword(argument)) {
      line += argument.substr(0, equals + 1) + '"' + argument.substr(equals + 1) + '"';
    } else {
      line += '"' + argument + '"';
    }
  }
  return line;
}

LomuxKeywords ReadLomuxKeywords(std::string_view commandLine) {
  const std::vector<Word> words = SplitWords(commandLine);
  LomuxKeywords keywords;
  keywords.returnFilePath = FindValueOfEither(words, "LOMUX=", "lomux=");
  keywords.submissionUrl = FindValueOfEither(words, "URL=", "url=");
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (WithoutSwitchMark(words[i].written) == "IRMARK") keywords.irmarkOnly = true;
  }
  return keywords;
}

std::vector<std::string> FrameworkWords(std::string_view commandLine) {
  std::vector<std::string> result;
  const std::vector<Word> words = SplitWords(commandLine);
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!IsOwnKeyword(words[i].written)) result.push_back(words[i].meant);
  }
  return result;
}
