/*
 * Shortens formatted numbers by cutting them at a computed length. Both trimming overloads share
 * that computation, and the percent text is formatted first, then trimmed, and given its sign
 * last, since a "%" at the end would stop the trimming.
 */
#include "util/number_text.h"

#include "util/argument_check.h"
#include "util/format_text.h"

#include <cmath>
#include <cstring>

namespace {

// Where the number's text is cut, or its length when it stays as it is.
std::size_t TrimmedLength(const char* number, std::size_t length) {
  bool hasPoint = false;
  std::size_t lastSignificant = length;
  for (std::size_t i = 0; i < length; ++i) {
    if (number[i] == '.') hasPoint = true;
    // The point counts as significant too, so "12.000" ends at index 2, the point itself, and
    // "12.500" at index 3.
    if (number[i] != '0') lastSignificant = i;
  }
  if (!hasPoint || lastSignificant == length) return length;
  return number[lastSignificant] == '.' ? lastSignificant : lastSignificant + 1;
}

}  // namespace

char* TrimTrailingZeros(char* number) {
  Gantry::internal::RequireText(number, "TrimTrailingZeros");
  number[TrimmedLength(number, std::strlen(number))] = '\0';
  return number;
}

void TrimTrailingZeros(std::string& number) {
  number.resize(TrimmedLength(number.c_str(), number.size()));
}

bool DoublesAreEqual(double left, double right) { return std::fabs(left - right) <= 9e-09; }

void CreateStringPCentFromValue(double value, std::string& text, int decimals, bool addPercent,
                                bool showZero) {
  text.clear();
  // Only an exact zero is left out: 0.001 with two decimals becomes "0.00" and is trimmed to "0".
  if (!showZero && value == 0.0) return;
  text = Gantry::internal::FormatString("%.*f", decimals, value);
  TrimTrailingZeros(text);
  if (addPercent && !text.empty()) text += '%';
}
