/*
 * Applies the rule tables to one document field at a time. A present field is matched by node and
 * then by field number; each matching rule is tested, given its row, and its converted value is
 * written to the return data, passed to a handler or turned into a warning. Within a node's rules
 * the order is fixed: those for any field, those for each listed field, then the field's own.
 * State that outlasts a field lives in the return data and in the caller's node integers, not
 * here.
 */
#include "app/consumer/field_mapping.h"

#include "app/consumer/field_value.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

namespace consumer {

namespace {

// Fields of the foreign page that belong to property abroad as well: they are applied
// as that node first, then as their own.
constexpr LONG kForeignNode = 8673;
constexpr LONG kPropertyAbroadNode = 8706;
// Field 8800 of node 8673, for example, runs through the rules of 8706 and then those of 8673,
// while a field not listed runs only through the latter.
constexpr LONG kPropertyAbroadFields[] = {
    8800, 8801, 8803, 8804, 8805, 8806, 8807, 8808, 8809, 8810, 8811, 8823, 8824,  8826,  8827,
    8828, 8829, 8830, 8831, 8834, 8836, 8847, 9067, 9277, 9485, 9490, 9491, 10387, 11543,
};

// A value that gives no number fails every test except Always, even NotEquals and Zero. NotEither
// with 1 and 2 accepts 3 and rejects 2.
bool Passes(const FieldRule& rule, const VARIANT& value) {
  if (rule.test == Test::Always) return true;
  const std::optional<double> number = ValueAsReal(value);
  if (!number) return false;
  switch (rule.test) {
    case Test::Equals: return *number == rule.testValue;
    case Test::NotEquals: return *number != rule.testValue;
    case Test::NotEither: return *number != rule.testValue && *number != rule.otherTestValue;
    case Test::Zero: return *number == 0;
    case Test::NotZero: return *number != 0;
    case Test::AboveZero: return *number > 0;
    case Test::Always: return true;
  }
  return false;
}

// The warning with its first "%.2f" and "%s" filled in. The text is ours, never a
// format string handed to printf.
std::string FormatWarning(std::string_view warning, const VARIANT& value, const std::string& text) {
  std::string formatted(warning);
  if (const std::size_t at = formatted.find("%.2f"); at != std::string::npos) {
    char number[400];  // "%.2f" of the largest double needs 312 characters
    // A value without a number is shown as 0.00.
    std::snprintf(number, sizeof number, "%.2f", ValueAsReal(value).value_or(0));
    formatted.replace(at, 4, number);
  }
  if (const std::size_t at = formatted.find("%s"); at != std::string::npos) {
    // The text goes in last, so a "%.2f" inside it is left as it stands.
    formatted.replace(at, 2, text);
  }
  return formatted;
}

}  // namespace

FieldMapping::FieldMapping(ReturnData& data, std::ostream& importLog,
                           std::span<const RuleTable> tables)
    : data_(data), importLog_(importLog), tables_(tables) {}

void FieldMapping::MapDocumentField(LONG node, LONG field, SHORT presence, const VARIANT& value,
                                    const std::string& text, NodeIntegers& integers) {
  // An absent field must not open a row or overwrite a column with an empty value.
  if (presence == 0) return;
  // Holds references to the caller's objects, so it must not outlive this call.
  const FieldInput input{field, value, text, integers};
  if (node == kForeignNode &&
      std::ranges::find(kPropertyAbroadFields, field) != std::end(kPropertyAbroadFields)) {
    ApplyNode(kPropertyAbroadNode, input);
  }
  ApplyNode(node, input);
}

void FieldMapping::ApplyNode(LONG node, const FieldInput& input) {
  for (const RuleTable& table : tables_) {
    for (const NodeRules& nodeRules : table) {
      if (nodeRules.node == node) ApplyRules(nodeRules.rules, input);
    }
  }
}

void FieldMapping::ApplyRules(std::span<const FieldRule> rules, const FieldInput& input) {
  // One opener serves all the rules applied for this field.
  RowOpener rows(data_, input.integers);
  const auto forField = [&](LONG field) {
    for (const FieldRule& rule : rules) {
      if (rule.field == field) Apply(rule, input, rows);
    }
  };
  // These run even when the node has no rule for this field number.
  forField(kAnyField);
  // A document field may carry any number, those that stand for many fields too.
  if (input.field == kEachField || input.field == kAnyField) return;
  // An unlisted field must not trigger the rules for each field, which could open a row for it.
  if (std::ranges::none_of(rules,
                           [&](const FieldRule& rule) { return rule.field == input.field; })) {
    return;
  }
  // Defaults go first so that the field's own rules can replace them.
  forField(kEachField);
  forField(input.field);
}

void FieldMapping::Apply(const FieldRule& rule, const FieldInput& input, RowOpener& rows) {
  // The test comes first: a rule that does not apply must not open a row.
  if (!Passes(rule, input.value)) return;
  // Stays null for a rule without a place, such as a warning.
  CBrelDaoRecordset* row = nullptr;
  if (rule.place) {
    const FoundRow found = rows.Find(*rule.place);
    if (!found.row || (rule.whenOpened && !found.opened)) return;
    row = found.row;
  }
  Perform(rule, input, row);
}

void FieldMapping::Perform(const FieldRule& rule, const FieldInput& input, CBrelDaoRecordset* row) {
  const TargetWriter write(rule.target, data_, row);
  const VARIANT& value = input.value;
  switch (rule.convert) {
    case Convert::Money: write.Amount(ValueAsMoney(value)); break;
    // A default currency is zero, so 12.50 becomes -12.50.
    case Convert::NegatedMoney: write.Amount(COleCurrency() - ValueAsMoney(value)); break;
    case Convert::MoneyFromWhole: write.Amount(MoneyFromWhole(value)); break;
    case Convert::Text: write.Text(input.text); break;
    case Convert::TrimmedText: write.Text(TrimmedRight(input.text)); break;
    // A text shorter than the limit is kept whole.
    case Convert::FirstCharacters: write.Text(input.text.substr(0, rule.number)); break;
    case Convert::Fixed:
      if (rule.target.kind == TargetKind::Text) {
        write.Text(rule.text);
      } else {
        write.Whole(rule.number);
      }
      break;
    case Convert::Date: write.Date(ValueAsDate(value)); break;
    case Convert::DateIfSet:
      // Day 0 of an OLE date counts as not set and leaves the column untouched.
      if (const std::optional<DATE> date = ValueAsDateNumber(value); date && *date != 0) {
        write.Date(COleDateTime(*date));
      }
      break;
    case Convert::Whole:
      if (const std::optional<long long> number = ValueAsWhole(value)) write.Whole(*number);
      break;
    case Convert::YesNo:
      if (const std::optional<double> number = ValueAsReal(value)) write.Whole(*number != 0);
      break;
    case Convert::Number: write.Whole(LeadingNumber(input.text)); break;
    case Convert::Warning: WriteWarning(rule, input); break;
    case Convert::Handler: rule.handler({data_, row, value, input.text, input.integers}); break;
    case Convert::Nothing: break;
  }
}

void FieldMapping::WriteWarning(const FieldRule& rule, const FieldInput& input) {
  // Tested first because the number is otherwise an index into the flags. These belong to the
  // return data, so a warning given once stays silent even for another mapping over the same data.
  if (rule.number != kEveryTime) {
    int& warned = data_.ImportWarnedFlags[rule.number];
    if (warned) return;
    warned = 1;
  }
  importLog_ << FormatWarning(rule.text, input.value, input.text);
}

}  // namespace consumer
