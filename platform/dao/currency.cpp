/*
 * Converts amounts between text and a 64-bit count of ten-thousandths, and does arithmetic on them
 * that turns an overflow into a status instead of a wrapped value. Text goes through ReadAmount,
 * which strips blanks, sign and pound sign and leaves the figures to ReadMagnitude;
 * CurrencyFromText and ParseCurrency are layers over it. The arithmetic operators hand their
 * value, an overflow flag and the operands' status to Result, which decides what is kept. The
 * compound operators reuse the binary ones, so the rules for null and invalid stand in one place.
 */
#include "platform/dao/currency.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

constexpr std::uint64_t kTenThousand = 10000;
constexpr char kPoundSign = '\xA3';  // in Windows-1252

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Moves the number up one decimal place and adds the digit: 123 and 4 give 1234. After false,
// *magnitude may hold a wrapped value and must not be used.
bool AppendDigit(std::uint64_t* magnitude, int digit) {
  return !__builtin_mul_overflow(*magnitude, 10u, magnitude) &&
         !__builtin_add_overflow(*magnitude, static_cast<unsigned>(digit), magnitude);
}

// Reads "1,234.56789" into ten-thousandths, rounding the fifth decimal on half to even.
AmountReading ReadMagnitude(std::string_view text, std::uint64_t* magnitude) {
  std::size_t i = 0;
  bool sawDigit = false;
  // An amount too large is still read to its end, to tell it from text that is none.
  bool fits = true;
  *magnitude = 0;
  // The whole part. A comma needs a figure on both sides, but groups of three are not required:
  // "1,2,34" reads as 1234.
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      // Testing fits first stops the appending after the first overflow, while the loop still
      // checks the rest of the text.
      fits = fits && AppendDigit(magnitude, text[i] - '0');
      sawDigit = true;
    } else if (text[i] == ',') {
      // A separator stands only between figures.
      if (!sawDigit || i + 1 == text.size() || !IsDigit(text[i + 1])) {
        return AmountReading::NotAnAmount;
      }
    } else {
      break;
    }
  }
  std::string_view decimals;
  if (i < text.size() && text[i] == '.') decimals = text.substr(i + 1);
  else if (i < text.size()) return AmountReading::NotAnAmount;
  // Decimals past the fourth are checked too, so the rounding below can rely on them being
  // figures.
  for (char c : decimals) {
    if (!IsDigit(c)) return AmountReading::NotAnAmount;
  }
  // One side of the point may be empty, not both: "5." and ".5" are amounts, "." is not.
  if (!sawDigit && decimals.empty()) return AmountReading::NotAnAmount;

  // Four places are appended whatever the text holds, which scales the number to ten-thousandths:
  // "12.5" goes from 12 through 125, 1250 and 12500 to 125000.
  for (std::size_t place = 0; place < 4; ++place) {
    int digit = place < decimals.size() ? decimals[place] - '0' : 0;
    fits = fits && AppendDigit(magnitude, digit);
  }
  if (decimals.size() > 4) {
    int firstDropped = decimals[4] - '0';
    bool restNonZero = decimals.substr(5).find_first_not_of('0') != std::string_view::npos;
    // An exact half goes to the even neighbour: "1.00005" stays 10000, "1.00015" goes from 10001
    // to 10002. Any later non-zero decimal makes it more than half, so "1.000051" gives 10001.
    bool roundUp = firstDropped > 5 ||
                   (firstDropped == 5 && (restNonZero || (*magnitude & 1u) != 0));
    fits = fits && !(roundUp && __builtin_add_overflow(*magnitude, 1u, magnitude));
  }
  return fits ? AmountReading::Amount : AmountReading::TooLarge;
}

// Null is tested first, so null combined with invalid gives null.
COleCurrency::CurrencyStatus CombinedStatus(COleCurrency::CurrencyStatus a,
                                            COleCurrency::CurrencyStatus b) {
  if (a == COleCurrency::null || b == COleCurrency::null) return COleCurrency::null;
  if (a == COleCurrency::invalid || b == COleCurrency::invalid) return COleCurrency::invalid;
  return COleCurrency::valid;
}

// The result of an operation: zero unless both the operands and the arithmetic were sound.
COleCurrency Result(COleCurrency::CurrencyStatus status, bool overflowed, LONGLONG value) {
  COleCurrency result;
  // An overflow changes only a valid status; a null operand still gives null.
  if (status == COleCurrency::valid && overflowed) status = COleCurrency::invalid;
  result.m_status = status;
  if (status == COleCurrency::valid) result.m_cur.int64 = value;
  return result;
}

}  // namespace

std::string CurrencyToText(CY amount) {
  bool negative = amount.int64 < 0;
  // Unsigned so that the most negative amount has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount.int64)
                                     : static_cast<std::uint64_t>(amount.int64);
  // A sign, the whole part's 20 figures at most, the point and four decimals.
  std::array<char, 32> text;
  char* end = text.data();
  if (negative) *end++ = '-';
  end = std::to_chars(end, text.data() + text.size(), magnitude / kTenThousand).ptr;
  unsigned fraction = static_cast<unsigned>(magnitude % kTenThousand);
  // The unit starts at 1000 so that leading zeros are written: 500 ten-thousandths give '0', then
  // '5', and stop there as ".05". A whole amount gets no point at all.
  if (fraction != 0) {
    *end++ = '.';
    // Decimals up to the last one that is not zero.
    for (unsigned unit = kTenThousand / 10; fraction != 0; unit /= 10) {
      *end++ = static_cast<char>('0' + fraction / unit);
      fraction %= unit;
    }
  }
  return std::string(text.data(), end);
}

AmountReading ReadAmount(std::string_view text, CY* amount) {
  text = Trimmed(text);
  bool negative = false;
  // Parentheses take the place of a sign: no sign is looked for inside them, so "(-5)" is refused
  // later by ReadMagnitude. A sign must come before the pound sign and directly touch what
  // follows, so "- 5" is refused as well.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = Trimmed(text.substr(1, text.size() - 2));
  } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == kPoundSign) text.remove_prefix(1);

  std::uint64_t magnitude = 0;
  const AmountReading reading = ReadMagnitude(text, &magnitude);
  // Returning here, before the assignment below, is what leaves *amount alone on failure.
  if (reading != AmountReading::Amount) return reading;
  constexpr std::uint64_t kLargestPositive = INT64_MAX;
  // The negative range reaches one step further: a magnitude of 9223372036854775808 fits only with
  // a minus sign. The negation below is done unsigned, where that value cannot overflow.
  if (magnitude > kLargestPositive + (negative ? 1 : 0)) return AmountReading::TooLarge;
  amount->int64 = negative ? static_cast<LONGLONG>(0 - magnitude) : static_cast<LONGLONG>(magnitude);
  return AmountReading::Amount;
}

bool CurrencyFromText(std::string_view text, CY* amount) {
  return ReadAmount(text, amount) == AmountReading::Amount;
}

COleCurrency::COleCurrency(CY amount) : m_cur(amount), m_status(valid) {}

COleCurrency::COleCurrency(LONG units, LONG fractionalUnits) : COleCurrency() {
  SetCurrency(units, fractionalUnits);
}

void COleCurrency::SetCurrency(LONG units, LONG fractionalUnits) {
  // Both parts count with their own sign: (-1, -5000) gives -15000, or -1.5, while (-1, 5000)
  // gives -5000, or -0.5.
  m_cur.int64 = static_cast<LONGLONG>(units) * static_cast<LONGLONG>(kTenThousand) + fractionalUnits;
  m_status = valid;
}

COleCurrency COleCurrency::operator+(const COleCurrency& other) const {
  LONGLONG sum = 0;
  bool overflowed = __builtin_add_overflow(m_cur.int64, other.m_cur.int64, &sum);
  return Result(CombinedStatus(m_status, other.m_status), overflowed, sum);
}

COleCurrency COleCurrency::operator-(const COleCurrency& other) const {
  LONGLONG difference = 0;
  bool overflowed = __builtin_sub_overflow(m_cur.int64, other.m_cur.int64, &difference);
  return Result(CombinedStatus(m_status, other.m_status), overflowed, difference);
}

// Subtracting from a valid zero carries the status over and makes the most negative amount, which
// has no positive counterpart, invalid.
COleCurrency COleCurrency::operator-() const { return COleCurrency() - *this; }

COleCurrency COleCurrency::operator*(LONG factor) const {
  LONGLONG product = 0;
  bool overflowed = __builtin_mul_overflow(m_cur.int64, static_cast<LONGLONG>(factor), &product);
  return Result(m_status, overflowed, product);
}

COleCurrency COleCurrency::operator/(LONG divisor) const {
  // The most negative amount divided by -1 is the one quotient that does not fit.
  bool overflowed = divisor == 0 || (divisor == -1 && m_cur.int64 == INT64_MIN);
  // The division must not be evaluated in the excluded cases, where its behaviour is undefined.
  // The remainder is dropped: 1 divided by 3 is 10000 / 3 = 3333, or 0.3333.
  return Result(m_status, overflowed, overflowed ? 0 : m_cur.int64 / divisor);
}

COleCurrency& COleCurrency::operator+=(const COleCurrency& other) { return *this = *this + other; }
COleCurrency& COleCurrency::operator-=(const COleCurrency& other) { return *this = *this - other; }
COleCurrency& COleCurrency::operator*=(LONG factor) { return *this = *this * factor; }
COleCurrency& COleCurrency::operator/=(LONG divisor) { return *this = *this / divisor; }

bool COleCurrency::operator==(const COleCurrency& other) const {
  return m_status == other.m_status && m_cur.int64 == other.m_cur.int64;
}

std::strong_ordering COleCurrency::operator<=>(const COleCurrency& other) const {
  return m_cur.int64 <=> other.m_cur.int64;
}

std::string COleCurrency::Format() const {
  if (m_status == null) return "";
  if (m_status == invalid) return "Invalid Currency";
  return CurrencyToText(m_cur);
}

bool COleCurrency::ParseCurrency(std::string_view text) {
  // Starts at zero because a failed reading leaves it untouched, and it is stored either way.
  CY amount{0};
  bool parsed = CurrencyFromText(text, &amount);
  m_cur = amount;
  m_status = parsed ? valid : invalid;
  return parsed;
}
