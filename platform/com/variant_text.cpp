#include "platform/com/variant_text.h"

#include "platform/dao/date_time.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kCurrencyDecimals = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// ASCII text with the blanks around it removed; false when it holds anything else.
bool TrimmedAscii(BSTR text, std::string& ascii) {
  const UINT length = SysStringLen(text);
  for (UINT i = 0; i < length; ++i) {
    if (text[i] >= 0x80) return false;
    ascii += static_cast<char>(text[i]);
  }
  const auto first = ascii.find_first_not_of(" \t");
  if (first == std::string::npos) {
    ascii.clear();
    return true;
  }
  ascii = ascii.substr(first, ascii.find_last_not_of(" \t") - first + 1);
  return true;
}

// Removes a leading sign and tells whether it was "-".
bool TakeSign(std::string_view& text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return negative;
}

// Digits with "." decimals and an exponent, rounded once to `Real`; whole numbers are
// read exactly, so that 64-bit values keep every digit.
template <class Real>
HRESULT ReadUnsigned(std::string_view text, long double& number) {
  // from_chars would take "inf" and "nan"; text must start with a digit or ".".
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
    return DISP_E_TYPEMISMATCH;
  }
  const char* end = text.data() + text.size();
  std::uint64_t integer = 0;
  auto [integerEnd, integerError] = std::from_chars(text.data(), end, integer);
  if (integerError == std::errc() && integerEnd == end) {
    number = static_cast<long double>(integer);
    return S_OK;
  }
  Real real = 0;
  auto [realEnd, realError] = std::from_chars(text.data(), end, real);
  if (realEnd != end) return DISP_E_TYPEMISMATCH;
  if (realError == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (realError != std::errc()) return DISP_E_TYPEMISMATCH;
  number = real;
  return S_OK;
}

// A decimal number with an optional sign, read to the nearest double.
HRESULT ParseNumber(std::string_view text, long double& number) {
  const bool negative = TakeSign(text);
  const HRESULT result = ReadUnsigned<double>(text, number);
  if (negative) number = -number;
  return result;
}

// "12.345675e2" as "123456.75e2": the same number in ten-thousandths.
std::string MovedToTenThousandths(std::string_view number) {
  const std::size_t exponent = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, exponent);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  std::string decimals(mantissa.substr(std::min(point + 1, mantissa.size())));
  decimals.resize(std::max(decimals.size(), kCurrencyDecimals), '0');
  decimals.insert(kCurrencyDecimals, ".");
  return std::string(mantissa.substr(0, point)) + decimals + std::string(number.substr(exponent));
}

// What reads as a number is read again in ten-thousandths, from the text with its point
// moved, so that rounding to a whole meets the fifth decimal as written: the nearest
// double of "0.00015" lies below the half. A long double holds every amount, and its
// halves, exactly.
HRESULT ParseTenThousandths(std::string_view text, long double& tenThousandths) {
  long double units = 0;
  HRESULT result = ParseNumber(text, units);
  if (FAILED(result)) return result;
  const bool negative = TakeSign(text);
  result = ReadUnsigned<long double>(MovedToTenThousandths(text), tenThousandths);
  if (negative) tenThousandths = -tenThousandths;
  return result;
}

// The forms the return files write, and the day-first form of a United Kingdom system.
HRESULT ParseDate(std::string_view text, long double& date) {
  DATE read = 0;
  const bool dayFirst = HasDateShape(text, "dd/dd/dddd") && DateFromText(text, &read);
  if (!dayFirst && !DateFromIsoText(text, &read)) return DISP_E_TYPEMISMATCH;
  date = read;
  return S_OK;
}

}  // namespace

HRESULT NumberFromText(BSTR text, VARTYPE target, long double& number) {
  std::string ascii;
  if (!TrimmedAscii(text, ascii)) return DISP_E_TYPEMISMATCH;
  switch (target) {
    case VT_DATE: return ParseDate(ascii, number);
    case VT_CY: return ParseTenThousandths(ascii, number);
    case VT_BOOL:
      if (EqualsIgnoringCase(ascii, "true")) {
        number = -1;
        return S_OK;
      }
      if (EqualsIgnoringCase(ascii, "false")) {
        number = 0;
        return S_OK;
      }
      return ParseNumber(ascii, number);
    default: return ParseNumber(ascii, number);
  }
}
