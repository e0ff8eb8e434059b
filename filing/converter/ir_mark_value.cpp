/*
 * Works in whole counts of ten-thousandths, so 1.5 is held as 15000. IrMarkAmount chains the other
 * steps: a base worked out as a double becomes currency, the box total is added and the multiplier
 * applied. Currency sums and products are taken in 128 bits and narrowed by Fitted, so a result
 * past 64 bits fails instead of wrapping.
 */
#include "filing/converter/ir_mark_value.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/text_rules.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr LONGLONG kTenThousand = 10000;
// The last day of every tax year is the 5th of April.
constexpr LONG kFifthOfApril = 405;

CY Fitted(__int128 value) {
  if (value < INT64_MIN || value > INT64_MAX) Raise(Failure::Overflow);
  return CY{static_cast<LONGLONG>(value)};
}

}  // namespace

COleCurrency CurrencyFromDouble(double value) {
  // nearbyint follows the current rounding mode, whose default sends halves to even.
  const double scaled = std::nearbyint(value * static_cast<double>(kTenThousand));
  // 2^63 is the first value past the range; NaN fails the test too.
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) {
    Raise(Failure::Overflow);
  }
  return COleCurrency(CY{static_cast<LONGLONG>(scaled)});
}

COleCurrency MultiplyCurrency(const COleCurrency& left, const COleCurrency& right) {
  const __int128 product = static_cast<__int128>(CY(left).int64) * CY(right).int64;
  __int128 quotient = product / kTenThousand;
  const __int128 remainder = product % kTenThousand;
  const __int128 twiceRest = 2 * (remainder < 0 ? -remainder : remainder);
  // Division cuts toward zero, so the remainder settles the last digit: 0.0001 x 0.5 gives 5000,
  // quotient 0, a tie that stays 0; 0.0003 x 0.5 gives 15000, quotient 1, odd, so it becomes 2.
  if (twiceRest > kTenThousand || (twiceRest == kTenThousand && quotient % 2 != 0)) {
    // The sign comes from the product, since a quotient of 0 has lost it.
    quotient += product < 0 ? -1 : 1;
  }
  return COleCurrency(Fitted(quotient));
}

COleCurrency AddCurrency(const COleCurrency& left, const COleCurrency& right) {
  return COleCurrency(Fitted(static_cast<__int128>(CY(left).int64) + CY(right).int64));
}

COleCurrency AbsoluteCurrency(const COleCurrency& amount) {
  const __int128 value = CY(amount).int64;
  return COleCurrency(Fitted(value < 0 ? -value : value));
}

LONG EndYearNumber(LONG yearOfAssessment) {
  LONG endYear = 0;
  if (__builtin_mul_overflow(yearOfAssessment, LONG{10000}, &endYear) ||
      __builtin_add_overflow(endYear, kFifthOfApril, &endYear)) {
    Raise(Failure::Overflow);
  }
  return endYear;
}

COleCurrency IrMarkAmount(LONG yearOfAssessment, LONG endYear, std::string_view taxReference,
                          const COleCurrency& total, const COleCurrency& multiplier) {
  LONG twiceEndYear = 0;
  if (__builtin_mul_overflow(endYear, LONG{2}, &twiceEndYear)) Raise(Failure::Overflow);
  // For reference 1234567890 and year 2004: 1234569894 x 3 + 40080810 = 3743790492.
  const double base =
      (LeadingNumber(taxReference) + yearOfAssessment) * 3.0 + static_cast<double>(twiceEndYear);
  return MultiplyCurrency(AddCurrency(CurrencyFromDouble(base), total), multiplier);
}
