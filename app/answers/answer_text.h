#pragma once
// How a value of the Return data becomes the text of a box.

#include "app/answers/row_source.h"

#include <string>
#include <string_view>
#include <variant>

namespace answers {

enum class Convert : unsigned char {
  // Amounts. Null and invalid amounts answer empty; a valid one answers its figures
  // with "." before the decimals it needs and "-" when negative.
  Amount,
  AmountNoSign,         // without a leading "-"
  AmountOrZero,         // "0.00" in place of an empty answer
  AmountEmptyWhenZero,  // "" in place of "0"
  // Flags and small numbers.
  YesNo,          // "Y" when not zero, else "N"
  YesNoWhenTwo,   // "Y" when 2, else "N"
  YesOrEmpty,     // "Y" when not zero, else ""
  YesWhenEquals,  // "Y" when equal to the rule's operand, else ""
  Number,         // written with "%d"
  NumberEmptyWhenZero,  // "%d", but "" for 0
  // Texts.
  YesNoWhenTextOne,  // "Y" when the text is "1", else "N"
  Text,
  TextTrimmed,        // trailing white space cut
  TextWithoutDash,    // every "-" removed
  TextWithoutSlash,   // every "/" removed
  TextWithoutBlanks,  // every space and tab removed
  // Dates: "dd/mm/yyyy"; null and invalid dates answer empty.
  Date,
  // Reals: rounded to a whole number, "%.0f"; 0, and what is not a finite number,
  // answer empty.
  WholeRealOrEmpty,
  // The rule's literal, whatever the Return data holds.
  Fixed,
};

constexpr bool Fits(Convert convert, ValueKind kind) {
  switch (convert) {
    case Convert::Amount:
    case Convert::AmountNoSign:
    case Convert::AmountOrZero:
    case Convert::AmountEmptyWhenZero:
      return kind == ValueKind::Amount;
    case Convert::YesNo:
    case Convert::YesNoWhenTwo:
    case Convert::YesOrEmpty:
    case Convert::YesWhenEquals:
    case Convert::Number:
    case Convert::NumberEmptyWhenZero:
      return kind == ValueKind::Integer || kind == ValueKind::Short;
    case Convert::YesNoWhenTextOne:
    case Convert::Text:
    case Convert::TextTrimmed:
    case Convert::TextWithoutDash:
    case Convert::TextWithoutSlash:
    case Convert::TextWithoutBlanks:
      return kind == ValueKind::Text;
    case Convert::Date:
      return kind == ValueKind::Date;
    case Convert::WholeRealOrEmpty:
      return kind == ValueKind::Real;
    case Convert::Fixed:
      return kind == ValueKind::None;
  }
  return false;
}

// A value as read from a row image, shorts widened; monostate when there is no value.
using BoxValue =
    std::variant<std::monostate, std::string_view, int, COleCurrency, COleDateTime, double>;

BoxValue ReadMember(const CBrelDaoRecordset& row, const Member& member);

// The value as `convert` writes it; `operand` is what Convert::YesWhenEquals compares
// with. A value of another kind than the conversion takes answers empty.
std::string ConvertValue(const BoxValue& value, Convert convert, int operand = 0);

// Empty for a null or invalid amount.
std::string AmountText(const COleCurrency& amount);
// "dd/mm/yyyy"; empty for a null or invalid date.
std::string DateText(const COleDateTime& date);
// The text without its first character when that is "-".
std::string DropLeadingMinus(std::string text);
std::string TrimTrailingBlanks(std::string text);
std::string_view TrimLeadingBlanks(std::string_view text);

}  // namespace answers
