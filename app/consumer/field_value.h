#pragma once
// What the walk and the rules make of a field's value: its text form by the field's
// value type, and the value read as a number, an amount or a date through the
// platform's variant conversion.

#include "platform/com/variant.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace consumer {

// The text form: a whole number as by "%d", a real as by "%f", a date as the
// platform's date text, a text as it stands, a yes/no as "TRUE" or "FALSE"; empty
// for any other type code, for a value that does not convert and for VT_EMPTY.
std::string FieldText(SHORT type, const VARIANT& value);

// Empty when the value is not a number.
std::optional<double> ValueAsReal(const VARIANT& value);
std::optional<long long> ValueAsWhole(const VARIANT& value);
std::optional<DATE> ValueAsDateNumber(const VARIANT& value);

// A currency VARIANT as it is; a value that does not convert gives 0, invalid.
COleCurrency ValueAsMoney(const VARIANT& value);
// That many whole units of the value read as a whole number; 0, invalid, when it is
// not one or the units do not fit.
COleCurrency MoneyFromWhole(const VARIANT& value);
// A value that does not convert gives an invalid date.
COleDateTime ValueAsDate(const VARIANT& value);

// A text without the blanks (spaces, tabs, line ends) at its end, at its start, or at
// both ends.
std::string TrimmedRight(std::string_view text);
std::string TrimmedLeft(std::string_view text);
std::string Trimmed(std::string_view text);

// The leading whole number of a text, after blanks and a sign; 0 when there is none
// or it does not fit.
int LeadingNumber(const std::string& text);

}  // namespace consumer
