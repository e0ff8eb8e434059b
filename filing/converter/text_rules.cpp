/*
 * Cuts, trims, searches, converts and escapes short texts, with numbers read the same way whatever
 * the system locale. NumberLength decides how much of a text is a number and ParseNumber turns
 * that stretch into a double; LeadingNumber accepts text after it, while NumberOf refuses it.
 * ToShort and ToLong then round and check the range. Failures leave as raised errors, never as
 * special return values.
 */
#include "filing/converter/text_rules.h"

#include "filing/converter/filing_error.h"

#include <charconv>
#include <cmath>

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the number at the start of `text`: sign, figures, fraction, exponent.
std::size_t NumberLength(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  const std::size_t figuresStart = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
  }
  // The point is counted with the digits: ".5" gives 2 and is a number, "." gives 1 and is refused
  // just below, as is a sign on its own.
  const std::size_t figures = end - figuresStart;
  if (figures == 0 || (figures == 1 && text[figuresStart] == '.')) return 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    // An exponent counts only when a digit follows it, so "12e+3" measures 5 but "12e" and "12e+"
    // measure 2.
    if (exponent < text.size() && IsDigit(text[exponent])) {
      end = exponent;
      while (end < text.size() && IsDigit(text[end])) ++end;
    }
  }
  return end;
}

// from_chars knows no "+" sign and no locale, which is what a control file needs.
double ParseNumber(std::string_view number) {
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  // from_chars leaves this 0 untouched when there is nothing to parse, which is how a text without
  // a number comes out as 0.
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) Raise(Failure::Overflow);
  return value;
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = text.find(separator, start);
    // On the last part found is npos, and substr cuts the oversized length to what is left. "a,,b"
    // gives "a", "" and "b", and a separator at the end gives a final empty part. The separator
    // must not be empty, because start advances by its length.
    parts.emplace_back(text.substr(start, found - start));
    if (found == std::string_view::npos) return parts;
    start = found + separator.size();
  }
}

const std::string& PartAt(const std::vector<std::string>& parts, LONG index) {
  if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) {
    Raise(Failure::SubscriptOutOfRange);
  }
  return parts[static_cast<std::size_t>(index)];
}

std::string TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string TrimTrailingSpaces(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Returns an index into the text, or npos. An empty part matches at once at from, provided from is
// not past the end.
std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from) {
  if (part.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + part.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < part.size() && FoldCase(text[at + i]) == FoldCase(part[i])) ++i;
    if (i == part.size()) return at;
  }
  return std::string_view::npos;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return FindIgnoringCase(text, part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos;) {
    result.append(text.substr(start, found - start)).append(to);
    // The search goes on in the source text, not in the result, so inserted text is never replaced
    // again: "&" can become "&amp;" without looping. The text searched for must not be empty, or
    // start would stand still.
    start = found + from.size();
  }
  return result.append(text.substr(start));
}

std::string QuoteText(std::string_view text) { return "'" + std::string(text) + "'"; }

double LeadingNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  text.remove_prefix(start);
  return ParseNumber(text.substr(0, NumberLength(text)));
}

double NumberOf(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) Raise(Failure::TypeMismatch);
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // The number has to fill the whole trimmed text: " 12 " passes, "12x" raises TypeMismatch.
  if (NumberLength(text) != text.size()) Raise(Failure::TypeMismatch);
  return ParseNumber(text);
}

SHORT ToShort(double value) {
  const double rounded = RoundHalfEven(value);
  // The check follows the rounding, so 32767.4 fits but 32767.5 becomes 32768 and overflows. The
  // negated form also catches NaN, for which both comparisons are false.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) Raise(Failure::Overflow);
  return static_cast<SHORT>(rounded);
}

LONG ToLong(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) Raise(Failure::Overflow);
  return static_cast<LONG>(rounded);
}

std::string EscapeXMLText(std::string_view text) {
  std::string escaped = ReplaceAll(text, "<", "&lt;");
  escaped = ReplaceAll(escaped, ">", "&gt;");
  escaped = ReplaceAll(escaped, "'", "&apos;");
  escaped = ReplaceAll(escaped, "\"", "&quot;");
  // The ampersand comes last on purpose: "<" is "&lt;" by now and ends as "&amp;lt;", 8
  // characters. Escaped first, it would end at 4.
  return ReplaceAll(escaped, "&", "&amp;");
}

std::string StripCharacters(std::string_view text, std::string_view format) {
  if (format.size() < 2) return std::string(text);
  // The first character of the format is skipped without being checked. With "~ab", the text
  // "A-b1" becomes "-1".
  const std::string_view removed = format.substr(1);
  std::string kept;
  for (char c : text) {
    if (FindIgnoringCase(removed, std::string_view(&c, 1)) == std::string_view::npos) {
      kept += c;
    }
  }
  return kept;
}
