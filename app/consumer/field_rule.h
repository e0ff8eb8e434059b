#pragma once
// The mapping rules as data. A rule table lists, per document node, the rules for
// its fields; each rule does one thing (stores the value into one member, stores a
// fixed value, writes a warning, or calls a handler), and a field's rules apply in
// the table's order. One engine (field_mapping.h) walks every table.
//
//   constexpr FieldRule kOtherPensionRules[] = {
//       Fixed(kEachField, kOtherPension, &CBrelPensionSet::TYPE, "OTHRPEN"),
//       Store(5087, kOtherPension, &CBrelPensionSet::TAXDEDUCT, Convert::Money),
//   };
//   constexpr NodeRules kNodes[] = {{6247, kOtherPensionRules}};
//
// The builders check at compile time that a rule's member belongs to its place's
// row class and that its conversion fits the member.

#include "app/consumer/node_integers.h"
#include "app/consumer/row_place.h"
#include "app/consumer/rule_target.h"
#include "platform/com/variant.h"

#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace consumer {

// Field identifiers that stand for more than one field of a node. The rules of
// kEachField apply to every field that has rules of its own, before them; those of
// kAnyField to every present field of the node, whatever its identifier, first.
inline constexpr LONG kEachField = -2;
inline constexpr LONG kAnyField = -3;

enum class Convert : unsigned char {
  Money,            // a currency amount; a value that does not convert stores 0, invalid
  NegatedMoney,     // 0 minus the money amount
  MoneyFromWhole,   // that many whole units of the value read as a whole number
  Text,             // the field's text form
  TrimmedText,      // the text form without blanks at its end
  FirstCharacters,  // the first `number` characters of the text form
  Fixed,            // `text`, or `number` for a numeric member, whatever the value
  Date,             // a date; a value that does not convert stores an invalid date
  DateIfSet,        // the value as a date number, stored only when it is not 0
  Whole,            // the value itself, as an integer of the member's width
  YesNo,            // 1 when the value is not 0, else 0
  Number,           // the leading whole number of the text form, 0 when there is none
  Warning,          // writes `text` to the import log; `number` is its once-only flag
  Handler,          // calls `handler`
  Nothing,          // the field takes only its node's kEachField rules
};

// A test of the value that a rule depends on. A value that is not a number passes
// none of them but Always.
enum class Test : unsigned char { Always, Equals, NotEquals, NotEither, Zero, NotZero, AboveZero };

struct ValueTest {
  Test test;
  int value = 0;
  int otherValue = 0;  // NotEither: the second value the value must not equal
};

constexpr ValueTest Equals(int value) { return {Test::Equals, value}; }
constexpr ValueTest NotEquals(int value) { return {Test::NotEquals, value}; }
constexpr ValueTest NotEither(int value, int otherValue) {
  return {Test::NotEither, value, otherValue};
}
inline constexpr ValueTest kZero{Test::Zero};
inline constexpr ValueTest kNotZero{Test::NotZero};
inline constexpr ValueTest kAboveZero{Test::AboveZero};

// A warning of the import log. "%.2f" in it prints the value read as a real number,
// "%s" the field's text form. A warning with a once-only flag (an index into the
// Return data's ImportWarnedFlags) is written only while that flag is 0.
inline constexpr int kEveryTime = -1;
struct ImportWarning {
  const char* text;
  int onceFlag = kEveryTime;
};

// What a handler is given: the rule's row (null when the rule names no place) and
// the field being applied.
struct RuleCall {
  ReturnData& data;
  CBrelDaoRecordset* row;
  const VARIANT& value;
  const std::string& text;
  NodeIntegers& integers;
};
using RuleHandler = void (*)(const RuleCall& call);

struct FieldRule {
  LONG field;
  Convert convert;
  Test test = Test::Always;
  bool whenOpened = false;  // only when this field opened the row
  int testValue = 0;
  int otherTestValue = 0;
  const RowPlace* place = nullptr;  // null for the Return data's own members
  Target target = {};
  const char* text = nullptr;
  int number = 0;
  RuleHandler handler = nullptr;
};

// The rules of one node, in the order they apply.
struct NodeRules {
  LONG node;
  std::span<const FieldRule> rules;
};

// The nodes of one section family (Tax Return, savings, employment...).
using RuleTable = std::span<const NodeRules>;

namespace field_rule_detail {

constexpr bool IsAmount(TargetKind kind) {
  return kind == TargetKind::Amount || kind == TargetKind::AmountElement ||
         kind == TargetKind::ReturnAmount;
}

constexpr bool IsWhole(TargetKind kind) {
  return kind == TargetKind::Integer || kind == TargetKind::Short || kind == TargetKind::Byte ||
         kind == TargetKind::ReturnInteger;
}

constexpr bool Fits(Convert convert, TargetKind kind) {
  switch (convert) {
    case Convert::Money:
    case Convert::NegatedMoney:
    case Convert::MoneyFromWhole: return IsAmount(kind);
    case Convert::Text:
    case Convert::TrimmedText:
    case Convert::FirstCharacters: return kind == TargetKind::Text;
    case Convert::Date:
    case Convert::DateIfSet: return kind == TargetKind::Date;
    case Convert::Whole:
    case Convert::YesNo:
    case Convert::Number: return IsWhole(kind);
    case Convert::Fixed: return kind == TargetKind::Text || IsWhole(kind);
    case Convert::Warning:
    case Convert::Handler:
    case Convert::Nothing: return kind == TargetKind::None;
  }
  return false;
}

constexpr FieldRule Checked(FieldRule rule) {
  if (!Fits(rule.convert, rule.target.kind)) {
    throw std::logic_error("the conversion does not fit the member");
  }
  return rule;
}

}  // namespace field_rule_detail

// Stores the value, converted, into a member of the place's row.
template <class Row, class Member>
constexpr FieldRule Store(LONG field, const Place<Row>& place, Member Row::*member,
                          Convert convert) {
  return field_rule_detail::Checked(
      {.field = field, .convert = convert, .place = &place, .target = MemberOf(member)});
}

// Stores the value, converted, into an element of one of the row's amount lists.
template <class Row>
constexpr FieldRule Store(LONG field, const Place<Row>& place, AmountElement<Row> element,
                          Convert convert) {
  return field_rule_detail::Checked(
      {.field = field, .convert = convert, .place = &place, .target = element.target});
}

// Stores the value, converted, into a member of the Return data itself.
template <class Member>
constexpr FieldRule Store(LONG field, Member ReturnData::*member, Convert convert) {
  return field_rule_detail::Checked(
      {.field = field, .convert = convert, .target = MemberOf(member)});
}

template <class Row>
constexpr FieldRule Fixed(LONG field, const Place<Row>& place, std::string Row::*member,
                          const char* text) {
  return field_rule_detail::Checked({.field = field,
                                     .convert = Convert::Fixed,
                                     .place = &place,
                                     .target = MemberOf(member),
                                     .text = text});
}

template <class Row, class Member>
constexpr FieldRule Fixed(LONG field, const Place<Row>& place, Member Row::*member, int number) {
  return field_rule_detail::Checked({.field = field,
                                     .convert = Convert::Fixed,
                                     .place = &place,
                                     .target = MemberOf(member),
                                     .number = number});
}

constexpr FieldRule Fixed(LONG field, int ReturnData::*member, int number) {
  return field_rule_detail::Checked(
      {.field = field, .convert = Convert::Fixed, .target = MemberOf(member), .number = number});
}

template <class Row>
constexpr FieldRule FirstCharacters(LONG field, const Place<Row>& place, std::string Row::*member,
                                    int count) {
  return field_rule_detail::Checked({.field = field,
                                     .convert = Convert::FirstCharacters,
                                     .place = &place,
                                     .target = MemberOf(member),
                                     .number = count});
}

constexpr FieldRule Warn(LONG field, const ImportWarning& warning) {
  if (warning.onceFlag < kEveryTime ||
      warning.onceFlag >=
          static_cast<int>(std::extent_v<decltype(ReturnData::ImportWarnedFlags)>)) {
    throw std::out_of_range("no such once-only flag");
  }
  return {.field = field,
          .convert = Convert::Warning,
          .text = warning.text,
          .number = warning.onceFlag};
}

// A rule that is code: `handler` is called with the place's row.
template <class Row>
constexpr FieldRule Handle(LONG field, const Place<Row>& place, RuleHandler handler) {
  return {.field = field, .convert = Convert::Handler, .place = &place, .handler = handler};
}

constexpr FieldRule Handle(LONG field, RuleHandler handler) {
  return {.field = field, .convert = Convert::Handler, .handler = handler};
}

// A field whose only effects are its node's kEachField rules (a type code, the row's
// opening values): it stores nothing of its own.
constexpr FieldRule CommonEffectsOnly(LONG field) {
  return {.field = field, .convert = Convert::Nothing};
}

// The rule applies only when the value passes `test`.
constexpr FieldRule When(ValueTest test, FieldRule rule) {
  rule.test = test.test;
  rule.testValue = test.value;
  rule.otherTestValue = test.otherValue;
  return rule;
}

// The rule gives an opening value: it applies only when this field opened the row.
constexpr FieldRule WhenOpened(FieldRule rule) {
  if (!rule.place || rule.place->opening == Opening::Single ||
      rule.place->opening == Opening::RowZero) {
    throw std::logic_error("only a row that opens has opening values");
  }
  rule.whenOpened = true;
  return rule;
}

}  // namespace consumer
