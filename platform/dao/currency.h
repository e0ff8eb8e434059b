#pragma once
// A fixed-point amount: a 64-bit count of ten-thousandths with a status, and the
// one pair of text conversions for amounts that every caller shares.

#include <compare>
#include <string>
#include <string_view>

#include "platform/win/types.h"

// Text of an amount as the program shows it: "." for decimals, no thousands
// separators, no trailing zero decimals, a leading "-" ("1234.5", "-0.01", "0").
std::string CurrencyToText(CY amount);

// Reads an amount: blanks around it, a sign or parentheses for a negative amount,
// an optional pound sign, "," between the figures of the whole part, "." before
// the decimals. Decimals past the fourth are rounded half to even. Returns false,
// leaving *amount alone, on any other text or when the amount does not fit.
bool CurrencyFromText(std::string_view text, CY* amount);
// As CurrencyFromText, telling an amount too large to hold from text that is none.
enum class AmountReading { Amount, TooLarge, NotAnAmount };
AmountReading ReadAmount(std::string_view text, CY* amount);

class COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

  COleCurrency() = default;  // zero, valid
  COleCurrency(CY amount);
  // units plus fractionalUnits ten-thousandths, both with their own sign.
  COleCurrency(LONG units, LONG fractionalUnits);

  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }
  // Always fits: 32-bit units times ten thousand stay far inside 64 bits.
  void SetCurrency(LONG units, LONG fractionalUnits);
  operator CY() const { return m_cur; }

  // A null operand gives null, an invalid operand or an overflow gives invalid.
  COleCurrency operator+(const COleCurrency& other) const;
  COleCurrency operator-(const COleCurrency& other) const;
  COleCurrency operator-() const;
  COleCurrency operator*(LONG factor) const;
  // Truncates toward zero; dividing by zero gives invalid.
  COleCurrency operator/(LONG divisor) const;
  COleCurrency& operator+=(const COleCurrency& other);
  COleCurrency& operator-=(const COleCurrency& other);
  COleCurrency& operator*=(LONG factor);
  COleCurrency& operator/=(LONG divisor);

  // Equal means same status and same amount; ordering looks at the amounts only.
  bool operator==(const COleCurrency& other) const;
  std::strong_ordering operator<=>(const COleCurrency& other) const;

  // CurrencyToText for a valid amount, "" for null, "Invalid Currency" for invalid.
  std::string Format() const;
  // On bad text the amount becomes zero and invalid, and the result is false.
  bool ParseCurrency(std::string_view text);

  CY m_cur{0};
  CurrencyStatus m_status = valid;
};
