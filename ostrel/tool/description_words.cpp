/*
 * Turns one value into a word of a description line and back. WordFor leaves the value bare unless
 * NeedsQuotes finds something a bare word would lose, and ReadWord accepts both forms. Both
 * directions look up kEscapes, so a pair added there is written and read alike.
 */
#include "ostrel/tool/description_words.h"

#include "ostrel/format/whole_number.h"

#include <cstdio>
#include <optional>

namespace {

struct Escape {
  char character;
  char letter;
};

// The letter x must stay free: ReadWord asks this table first, so an entry for x would hide the
// \xHH form.
constexpr Escape kEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'},
};

std::optional<char> LetterFor(char character) {
  for (const Escape& escape : kEscapes) {
    if (escape.character == character) return escape.letter;
  }
  return std::nullopt;
}

std::optional<char> CharacterFor(char letter) {
  for (const Escape& escape : kEscapes) {
    if (escape.letter == letter) return escape.character;
  }
  return std::nullopt;
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

bool NeedsQuotes(std::string_view value) {
  if (value.empty()) return true;
  for (char c : value) {
    if (c == ' ' || c == '"' || c == '\\' || IsControl(c)) return true;
  }
  return false;
}

}  // namespace

std::string WordFor(std::string_view value) {
  if (!NeedsQuotes(value)) return std::string(value);
  std::string word = "\"";
  for (char c : value) {
    if (const auto letter = LetterFor(c)) {
      word += '\\';
      word += *letter;
    } else if (IsControl(c)) {
      // Five chars hold the backslash, the x, two digits and the closing 0: character 1 becomes
      // \x01.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      word += hex;
    } else {
      word += c;
    }
  }
  return word + '"';
}

std::string ReadWord(std::string_view& rest) {
  // A bare word ends before the next space or at the end of `rest`; the space itself is left for
  // the caller.
  if (!rest.starts_with('"')) {
    const std::string_view bare = rest.substr(0, rest.find(' '));
    rest.remove_prefix(bare.size());
    return std::string(bare);
  }
  std::string value;
  std::size_t at = 1;
  auto next = [&] {
    if (at >= rest.size()) throw DescriptionError("a quoted value has no closing quote");
    return rest[at++];
  };
  for (;;) {
    const char c = next();
    if (c == '"') break;
    if (c != '\\') {
      value += c;
      continue;
    }
    const char letter = next();
    const auto hexCode = letter == 'x' ? WholeFromText<unsigned char>(rest.substr(at, 2), 16)
                                       : std::nullopt;
    if (const auto character = CharacterFor(letter)) {
      // The size test refuses a single digit at the end of the text, since a code is exactly two
      // digits.
      value += *character;
    } else if (hexCode && rest.substr(at, 2).size() == 2) {
      value += static_cast<char>(*hexCode);
      at += 2;
    } else {
      throw DescriptionError("unknown escape '\\" + std::string(1, letter) + "'");
    }
  }
  rest.remove_prefix(at);
  if (!rest.empty() && !rest.starts_with(' ')) {
    throw DescriptionError("a quoted value runs into other text");
  }
  return value;
}
