/*
 * Box text is made in two steps: ReadMember takes a typed value out of a row, and ConvertValue
 * hands it to the converter for that type. A text stays a view into the row in between, so the row
 * has to live unchanged until ConvertValue has made its string. Empty is the common answer for a
 * value that is absent, invalid or of a kind the conversion does not take.
 */
#include "app/answers/answer_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace answers {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string Without(std::string_view text, std::string_view removed) {
  std::string kept;
  for (char c : text) {
    if (removed.find(c) == std::string_view::npos) kept += c;
  }
  return kept;
}

// AmountText has already made null and invalid amounts empty, so AmountOrZero puts "0.00" only in
// their place and a valid zero keeps its own text. AmountEmptyWhenZero blanks the exact text "0"
// and depends on CurrencyToText writing zero that way.
std::string ConvertAmount(const COleCurrency& amount, Convert convert) {
  std::string text = AmountText(amount);
  switch (convert) {
    case Convert::AmountNoSign:
      return DropLeadingMinus(std::move(text));
    case Convert::AmountOrZero:
      return text.empty() ? "0.00" : text;
    case Convert::AmountEmptyWhenZero:
      return text == "0" ? "" : text;
    default:
      return text;
  }
}

std::string ConvertNumber(int number, Convert convert, int operand) {
  switch (convert) {
    case Convert::YesNo:
      return number != 0 ? "Y" : "N";
    case Convert::YesNoWhenTwo:
      return number == 2 ? "Y" : "N";
    case Convert::YesOrEmpty:
      return number != 0 ? "Y" : "";
    case Convert::YesWhenEquals:
      return number == operand ? "Y" : "";
    case Convert::NumberEmptyWhenZero:
      return number == 0 ? "" : std::to_string(number);
    default:
      return std::to_string(number);
  }
}

// Zero is tested before rounding: 0 answers empty, while 0.4 passes the test and is written "0".
std::string WholeRealText(double real) {
  if (real == 0 || !std::isfinite(real)) return {};
  char text[400];  // "%.0f" of the largest double needs 309 characters
  std::snprintf(text, sizeof text, "%.0f", real);
  return text;
}

std::string ConvertText(std::string_view text, Convert convert) {
  switch (convert) {
    case Convert::YesNoWhenTextOne:
      return text == "1" ? "Y" : "N";
    case Convert::TextTrimmed:
      return TrimTrailingBlanks(std::string(text));
    case Convert::TextWithoutDash:
      return Without(text, "-");
    case Convert::TextWithoutSlash:
      return Without(text, "/");
    case Convert::TextWithoutBlanks:
      return Without(text, " \t");
    default:
      return std::string(text);
  }
}

}  // namespace

// The member pointers are applied through the base class, so the row must really be of the class
// that owns the member.
BoxValue ReadMember(const CBrelDaoRecordset& row, const Member& member) {
  switch (member.kind) {
    case ValueKind::Text:
      return std::string_view(row.*member.text);
    case ValueKind::Integer:
      return row.*member.integer;
    case ValueKind::Short:
      // Widened so that shorts and ints share one alternative; ConvertValue then checks both as
      // Integer.
      return int{row.*member.shortInteger};
    case ValueKind::Amount:
      return row.*member.amount;
    case ValueKind::Date:
      return row.*member.date;
    case ValueKind::Real:
      return row.*member.real;
    case ValueKind::None:
      break;
  }
  return {};
}

// A monostate matches no branch and answers empty. The literal of Convert::Fixed does not come
// from here: Answer in box_rule.cpp returns it before any row is read.
std::string ConvertValue(const BoxValue& value, Convert convert, int operand) {
  if (const auto* amount = std::get_if<COleCurrency>(&value)) {
    return Fits(convert, ValueKind::Amount) ? ConvertAmount(*amount, convert) : "";
  }
  if (const auto* number = std::get_if<int>(&value)) {
    return Fits(convert, ValueKind::Integer) ? ConvertNumber(*number, convert, operand) : "";
  }
  if (const auto* text = std::get_if<std::string_view>(&value)) {
    return Fits(convert, ValueKind::Text) ? ConvertText(*text, convert) : "";
  }
  if (const auto* date = std::get_if<COleDateTime>(&value)) {
    return Fits(convert, ValueKind::Date) ? DateText(*date) : "";
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return Fits(convert, ValueKind::Real) ? WholeRealText(*real) : "";
  }
  return {};
}

std::string AmountText(const COleCurrency& amount) {
  return amount.GetStatus() == COleCurrency::valid ? CurrencyToText(amount) : std::string();
}

std::string DateText(const COleDateTime& date) {
  // A date that does not hold a day answers empty, as an invalid amount does, so that
  // "Invalid DateTime" never reaches a filed box. GetYear is -1 for such dates.
  if (date.GetYear() < 0) return {};
  return date.Format("%d/%m/%Y");
}

std::string DropLeadingMinus(std::string text) {
  if (!text.empty() && text.front() == '-') text.erase(0, 1);
  return text;
}

std::string TrimTrailingBlanks(std::string text) {
  const std::size_t end = text.find_last_not_of(kWhiteSpace);
  // With nothing but white space, or no text, the search gives npos and everything is erased. For
  // "ab " the last kept index is 1, so erasing starts at 2.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// The result points into the caller's text, which must outlive it.
std::string_view TrimLeadingBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kWhiteSpace);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace answers
