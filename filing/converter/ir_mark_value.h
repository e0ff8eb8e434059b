#pragma once
// The arithmetic of the IRmark, in fixed-point currency with four decimals. A result
// that does not fit fails "Overflow".

#include "platform/dao/currency.h"
#include "platform/win/types.h"

#include <string_view>

// Rounded to four decimals, halves to even.
COleCurrency CurrencyFromDouble(double value);
// The exact product, rounded to four decimals, halves to even.
COleCurrency MultiplyCurrency(const COleCurrency& left, const COleCurrency& right);
COleCurrency AddCurrency(const COleCurrency& left, const COleCurrency& right);
COleCurrency AbsoluteCurrency(const COleCurrency& amount);

// The last day of the tax year as a number: 20040405 for 2004.
LONG EndYearNumber(LONG yearOfAssessment);
// ((tax reference + year) x 3 + 2 x end-year number, to four decimals, + total) x
// multiplier; an empty tax reference counts as 0.
COleCurrency IrMarkAmount(LONG yearOfAssessment, LONG endYear, std::string_view taxReference,
                          const COleCurrency& total, const COleCurrency& multiplier);
