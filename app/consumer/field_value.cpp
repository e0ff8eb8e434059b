/*
 * Reads a field's VARIANT as text, a number, an amount or a date, and tidies or parses text
 * already read. The typed reads go through ConvertTo, which fills a separate variant and leaves
 * the source as it was. Failure shows in the result's own form: nullopt from the number readers,
 * an invalid status from the money and date readers. The text helpers at the end work on plain
 * strings and need no variant.
 */
#include "app/consumer/field_value.h"

#include "ostrel/ostrel_interfaces.h"
#include "platform/com/bstr.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace consumer {

namespace {

// A second type code the engine gives for texts.
constexpr SHORT kOstrelOtherText = 6;
// The same six characters that isspace accepts in the C locale, so the trimming functions and
// LeadingNumber agree on what a blank is.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

// An empty variant converts successfully to a numeric type and gives 0, so a caller that must tell
// "no value" from 0 has to test for VT_EMPTY first, as FieldText does.
bool ConvertTo(const VARIANT& value, VARTYPE type, VariantHolder& converted) {
  return SUCCEEDED(VariantChangeType(&converted, &value, 0, type));
}

// As "%f" writes it, six decimals, without printf's cost for every amount of a return.
std::string RealText(double real) {
  // The 317 are a minus sign, 309 digits, the point and 6 decimals.
  char buffer[400];  // the largest double needs 317 characters
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, real,
                                          std::chars_format::fixed, 6);
  // to_chars writes no terminating null, so the length comes from `end`; on an error the range is
  // empty and so is the text.
  return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::string FieldText(SHORT type, const VARIANT& value) {
  // Without this test an empty whole-number field would come out as "0" instead of an empty text.
  if (value.vt == VT_EMPTY) return {};
  VariantHolder converted;
  switch (type) {
    case kOstrelWholeNumber:
      return ConvertTo(value, VT_I4, converted) ? std::to_string(converted.lVal) : "";
    case kOstrelRealNumber:
      return ConvertTo(value, VT_R8, converted) ? RealText(converted.dblVal) : "";
    case kOstrelDate: {
      std::string text;
      if (ConvertTo(value, VT_DATE, converted) && DateToText(converted.date, &text)) return text;
      return {};
    }
    case kOstrelText:
    case kOstrelOtherText:
      if (value.vt == VT_BSTR) return AnsiFromBstr(value.bstrVal);
      return ConvertTo(value, VT_BSTR, converted) ? AnsiFromBstr(converted.bstrVal) : "";
    case kOstrelYesNo:
      // Any value that is not 0 means yes, not only one whose low byte is set.
      return ConvertTo(value, VT_BOOL, converted) && converted.boolVal ? "TRUE" : "FALSE";
    default: return {};
  }
}

std::optional<double> ValueAsReal(const VARIANT& value) {
  VariantHolder converted;
  if (!ConvertTo(value, VT_R8, converted)) return std::nullopt;
  return converted.dblVal;
}

std::optional<long long> ValueAsWhole(const VARIANT& value) {
  VariantHolder converted;
  if (!ConvertTo(value, VT_I8, converted)) return std::nullopt;
  return converted.llVal;
}

std::optional<DATE> ValueAsDateNumber(const VARIANT& value) {
  VariantHolder converted;
  if (!ConvertTo(value, VT_DATE, converted)) return std::nullopt;
  return converted.date;
}

COleCurrency ValueAsMoney(const VARIANT& value) {
  VariantHolder converted;
  if (ConvertTo(value, VT_CY, converted)) return COleCurrency(converted.cyVal);
  COleCurrency invalid;
  invalid.SetStatus(COleCurrency::invalid);
  return invalid;
}

// Reading as VT_I4 limits the units to 32 bits; a value of 12 gives 12.0000, with no fractional
// part passed on.
COleCurrency MoneyFromWhole(const VARIANT& value) {
  VariantHolder converted;
  if (ConvertTo(value, VT_I4, converted)) return COleCurrency(converted.lVal, 0);
  COleCurrency invalid;
  invalid.SetStatus(COleCurrency::invalid);
  return invalid;
}

COleDateTime ValueAsDate(const VARIANT& value) {
  if (const std::optional<DATE> date = ValueAsDateNumber(value)) return COleDateTime(*date);
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  return invalid;
}

std::string TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(kBlanks);
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string TrimmedLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // substr throws when it starts past the end, so a text of blanks alone, where nothing is found,
  // must be caught before it.
  return std::string(first == std::string_view::npos ? std::string_view() : text.substr(first));
}

std::string Trimmed(std::string_view text) { return TrimmedRight(TrimmedLeft(text)); }

int LeadingNumber(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long number = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    number = number * 10 + (text[at] - '0');
    // Tested after each digit, so `number` cannot grow far enough to overflow long long however
    // long the text is; "2147483648" stops here and gives 0.
    if (number > std::numeric_limits<int>::max()) return 0;
  }
  return static_cast<int>(negative ? -number : number);
}

}  // namespace consumer
