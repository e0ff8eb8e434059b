/*
 * Rewrites single box texts into the spelling the filing needs. The functions share no changing
 * state and each returns a new string, so they can be called in any order. Amounts and dates are
 * parsed and written afresh, while long notes are cut by their escaped length and not by their
 * plain one.
 */
#include "filing/converter/box_formats.h"

#include "filing/converter/text_rules.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLineMeasure = 110;

struct StatusWord {
  const char* word;
  const char* letter;
};

// The spelling "SEPERATED" is the one the returns use.
constexpr StatusWord kStatusWords[] = {
    {"MARRIED", "M"}, {"SINGLE", "S"}, {"WIDOWED", "W"}, {"DIVORCED", "D"}, {"SEPERATED", "P"},
};

// Two decimals, halves away from zero, at least one figure before the point.
std::string MoneyText(CY amount) {
  constexpr LONGLONG kHundredths = 100;  // ten-thousandths in one hundredth
  const bool negative = amount.int64 < 0;
  // Negated as an unsigned number, because the lowest LONGLONG has no positive counterpart.
  const ULONGLONG magnitude =
      negative ? 0 - static_cast<ULONGLONG>(amount.int64) : static_cast<ULONGLONG>(amount.int64);
  // Adding half a hundredth before the division rounds halves up in magnitude: 1.005 is held as
  // 10050, and (10050 + 50) / 100 = 101 gives "1.01".
  const ULONGLONG hundredths = (magnitude + kHundredths / 2) / kHundredths;
  // Written in place: every amount of a return passes through here.
  std::array<char, 32> text;
  char* out = text.data();
  // An amount that rounds to nothing loses its sign: -0.004 gives "0.00".
  if (negative && hundredths != 0) *out++ = '-';
  // The largest CY has 15 figures before the point, so with sign, point and decimals at most 19 of
  // the 32 characters are used.
  out = std::to_chars(out, text.data() + text.size(), hundredths / 100).ptr;
  *out++ = '.';
  *out++ = static_cast<char>('0' + hundredths % 100 / 10);
  *out++ = static_cast<char>('0' + hundredths % 10);
  return std::string(text.data(), out);
}

std::size_t Measure(std::string_view text) { return EscapeXMLText(text).size(); }

}  // namespace

std::string FormatBoxText(std::string_view text, std::string_view format) {
  // Tested first, so a "~" anywhere in the format makes it a list of characters to strip.
  if (format.find('~') != std::string_view::npos) return StripCharacters(text, format);
  if (format == kMoneyFormat) {
    CY amount{};
    if (CurrencyFromText(text, &amount)) return MoneyText(amount);
  } else if (format == kDateFormat) {
    DATE date = 0;
    if (DateFromText(text, &date)) return COleDateTime(date).Format("%Y-%m-%d");
  }
  return std::string(text);
}

std::string AddressLine(std::string_view text, double lineNumber) {
  const std::vector<std::string> lines = SplitText(text, kLineEnd);
  const LONG index = ToLong(lineNumber - 1);
  if (index > static_cast<LONG>(lines.size()) - 1) return {};
  return TrimSpaces(PartAt(lines, index));
}

std::string SplitPiece(std::string_view text, double pieceNumber) {
  const std::vector<std::string> pieces = SplitText(text, "|");
  // Compared before the conversion, so a huge piece number gives an empty text without reaching
  // ToLong.
  if (pieceNumber > static_cast<double>(pieces.size()) - 1) return {};
  return PartAt(pieces, ToLong(pieceNumber));
}

std::string TickBoxText(std::string_view text) {
  const std::string upper = UpperCase(text);
  if (upper == "?" || upper == "N") return "no";
  if (upper == "Y") return "yes";
  return std::string(text);
}

std::string MaritalStatusLetter(std::string_view upperText) {
  for (const StatusWord& status : kStatusWords) {
    if (upperText.find(status.word) != std::string_view::npos) return status.letter;
  }
  return {};
}

bool IsTaxReference(std::string_view text) {
  if (text.size() != 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string WrapAdditionalInformation(std::string_view text) {
  const std::string trimmed = TrimTrailingSpaces(text);
  // Also true of an empty text, which has no other character either.
  if (trimmed.find_first_not_of('\r') == std::string::npos) return {};
  std::string wrapped;
  for (std::string line : SplitText(trimmed, kLineEnd)) {
    // A line of 250 characters that need no escaping leaves as 110, 110 and 30.
    while (Measure(line) > kLineMeasure) {
      std::string head = line.substr(0, kLineMeasure);
      line.erase(0, kLineMeasure);
      // Escaping makes some characters longer, so the head may have to give some back.
      while (Measure(head) > kLineMeasure) {
        // Characters go back from the end of the head to the front of the rest, which keeps their
        // order. A head measuring 114 that ends in plain characters gives back four.
        line.insert(line.begin(), head.back());
        head.pop_back();
      }
      wrapped.append(head).append(kLineEnd);
    }
    // Empty lines of the input are dropped.
    if (!line.empty()) wrapped.append(line).append(kLineEnd);
  }
  return wrapped;
}
