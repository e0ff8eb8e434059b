// Money and number built-ins. Money is an Int of pence.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dao/currency.h"
#include "script/builtin_calls.h"
#include "script/builtins.h"
#include "util/format_text.h"

namespace Tolk {
namespace {

using Gantry::internal::FormatString;

enum class Negative { kMinusSign, kBrackets };
enum class Zero { kEmpty, kFigures };

// Pounds, a point and two figures of pence; exact for every Int.
std::string PoundsText(std::int64_t pence, Negative negative, Zero zero) {
  if (pence == 0 && zero == Zero::kEmpty) return "";
  const std::int64_t pounds = pence / 100;
  const long long penceLeft = std::llabs(pence - pounds * 100);
  const unsigned long long absolutePounds =
      pounds < 0 ? 0ULL - static_cast<unsigned long long>(pounds) : pounds;
  const std::string figures = FormatString("%llu.%02lld", absolutePounds, penceLeft);
  if (pence >= 0) return figures;
  return negative == Negative::kBrackets ? "(" + figures + ")" : "-" + figures;
}

template <Negative negative, Zero zero>
void PenceToPoundsText(CMachine& machine) {
  SetHeapTextResult(machine, PoundsText(IntArgument(machine, 0, 1), negative, zero));
}

bool IsFigure(char c) { return c >= '0' && c <= '9'; }

// The amount at the start of `text`, as the currency reader takes it: a sign or an
// opening bracket (which makes it negative), a pound sign, figures with "," only
// between figures, and a "." with its decimals.
std::string LeadingAmount(std::string_view text) {
  constexpr char kPoundSign = '\xA3';  // in Windows-1252
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return {};
  std::string amount;
  const char first = text[at];
  if (first == '(' || first == '-' || first == '+') {
    if (first != '+') amount = "-";
    at = std::min(text.find_first_not_of(" \t", at + 1), text.size());
  }
  if (at < text.size() && text[at] == kPoundSign) amount += text[at++];
  const std::size_t start = at;
  auto isSeparator = [&](std::size_t i) {
    return text[i] == ',' && i > start && IsFigure(text[i - 1]) && i + 1 < text.size() &&
           IsFigure(text[i + 1]);
  };
  while (at < text.size() && (IsFigure(text[at]) || isSeparator(at))) ++at;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsFigure(text[at])) ++at;
  }
  return amount.append(text.substr(start, at - start));
}

double DecimalArgument(const CMachine& machine, int index, int count) {
  return std::strtod(TextArgument(machine, index, count), nullptr);
}

}  // namespace

// The leading amount is read and whatever follows it is not, so "12.5p" is 1250.
// Brackets, a sign, a pound sign and thousands commas all count, and one decimal
// means tenths: "(12.5)" is -1250 and "1,234.50" is 123450. Decimals past the pence
// are dropped; text that starts with no amount, or one too large, gives 0.
void PoundsToPence(CMachine& machine) {
  CY amount{0};
  if (!CurrencyFromText(LeadingAmount(TextArgument(machine, 0, 1)), &amount)) amount.int64 = 0;
  machine.SetA(amount.int64 / 100);
}

void PenceToPounds(CMachine& machine) {
  PenceToPoundsText<Negative::kMinusSign, Zero::kEmpty>(machine);
}
void PenceToPoundsWithZero(CMachine& machine) {
  PenceToPoundsText<Negative::kMinusSign, Zero::kFigures>(machine);
}
void PenceToPoundsBrackets(CMachine& machine) {
  PenceToPoundsText<Negative::kBrackets, Zero::kEmpty>(machine);
}
void PenceToPoundsBracketsWithZero(CMachine& machine) {
  PenceToPoundsText<Negative::kBrackets, Zero::kFigures>(machine);
}

// Halves round away from zero. A result that no Int can hold is an error rather
// than a wrapped number.
void CalcPercentage(CMachine& machine) {
  const double share = DecimalArgument(machine, 1, 2) * 0.01 *
                       static_cast<double>(IntArgument(machine, 0, 2));
  const double whole = std::trunc(share);
  const double rounded = whole + (share - whole >= 0.5) - (share - whole <= -0.5);
  if (!(std::fabs(rounded) < 9.2e18)) throw kInvalidConversion;
  machine.SetA(static_cast<std::int64_t>(rounded));
}

void StrDiv(CMachine& machine) {
  const double divisor = DecimalArgument(machine, 1, 2);
  if (divisor == 0) throw kDivideByZero;
  SetHeapTextResult(machine, FormatString("%f", DecimalArgument(machine, 0, 2) / divisor));
}

// Decimals are kept within 0 to 100: a negative count has no meaning, and a
// huge one would only make a huge text.
void ValueToReal(CMachine& machine) {
  const auto decimals = static_cast<int>(std::clamp<std::int64_t>(IntArgument(machine, 1, 2), 0, 100));
  SetHeapTextResult(machine, FormatString("%.*f", decimals, DecimalArgument(machine, 0, 2)));
}

}  // namespace Tolk
