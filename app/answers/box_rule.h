#pragma once
// The box answers as data. Each form has one ordered table of rules; a query walks its
// form's table and the first rule whose box id (or prefix) matches gives the answer. A
// rule reads one member of one row image of the Return data and converts it to text;
// the few answers that are really code name a handler instead.
//
// A form's table is a constexpr array of rules made with the builders below:
//   Box("Q1A", From<&ReturnData::TaxFormRow>(&CBrelTaxFormSet::SA100BoxQ1A), Convert::Amount)
// A member of the wrong row class, or a conversion that does not fit the member's kind,
// does not compile.

#include "app/answers/answer_text.h"
#include "app/answers/row_source.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace answers {

// An answer that is code. `rest` is what follows a prefix rule's prefix ("" after an
// exact id).
using Handler = std::string (*)(const ReturnData& data, int instance, std::string_view rest);

// A numbered question group: the box "10.n" answers element n of an amount list.
struct NumberedAmounts {
  std::span<const COleCurrency> (*list)(const ReturnData& data);
  int last;  // elements 1 to last answer; element 0 is never filled
  // Elements that, when they answer empty, answer element n+1 minus element n-1.
  std::span<const int> differences;
};

// An amount list of a single row, for NumberedAmounts.
template <auto kRow, auto kList>
std::span<const COleCurrency> AmountsOf(const ReturnData& data) {
  return (data.*kRow).*kList;
}

enum class Match : unsigned char { Exact, Prefix };

struct GridSection;

struct BoxRule {
  std::string_view box;  // the box id, or the prefix of a prefix rule
  Match match = Match::Exact;
  Condition when = nullptr;  // null: always answered
  // Exactly one of these says how the rule answers: a handler, a numbered group, a
  // grid section, or the source converted (Convert::Fixed answering the literal).
  Handler handler = nullptr;
  const NumberedAmounts* numbered = nullptr;
  const GridSection* section = nullptr;
  bool onlyInFilledLine = false;  // see InFilledLine
  Source source{};
  Convert convert = Convert::Fixed;
  int operand = 0;  // what Convert::YesWhenEquals compares with
  const char* literal = "";
};

// The builders throw only while a table is being compiled, so a mistake in a table
// stops the build.

constexpr BoxRule Box(std::string_view box, Source source, Convert convert,
                      Condition when = nullptr) {
  if (convert == Convert::YesWhenEquals || convert == Convert::Fixed ||
      !Fits(convert, source.member.kind)) {
    throw std::logic_error("conversion does not fit the member");
  }
  return {.box = box, .when = when, .source = source, .convert = convert};
}

// "Y" when the member equals `value`, else "".
constexpr BoxRule YesWhen(std::string_view box, Source source, int value,
                          Condition when = nullptr) {
  if (!Fits(Convert::YesWhenEquals, source.member.kind)) {
    throw std::logic_error("conversion does not fit the member");
  }
  return {.box = box, .when = when, .source = source, .convert = Convert::YesWhenEquals,
          .operand = value};
}

constexpr BoxRule Fixed(std::string_view box, const char* literal) {
  return {.box = box, .convert = Convert::Fixed, .literal = literal};
}

constexpr BoxRule Computed(std::string_view box, Handler handler, Condition when = nullptr) {
  return {.box = box, .when = when, .handler = handler};
}

// Answers every box id that begins with `prefix` and no earlier rule took.
constexpr BoxRule Numbered(std::string_view prefix, const NumberedAmounts& amounts) {
  return {.box = prefix, .match = Match::Prefix, .numbered = &amounts};
}

using BoxTable = std::span<const BoxRule>;

// The boxes of one line of a repeating grid, each named by what follows the section's
// prefix ("6.1.3" is box "3" of section "6.1."); their sources pick the line's row.
struct GridSection {
  BoxTable boxes;
};

// Answers every box id that begins with `prefix` and no earlier rule took, from the
// section's box named by the rest of the id; any other rest answers empty.
constexpr BoxRule Section(std::string_view prefix, const GridSection& section) {
  return {.box = prefix, .match = Match::Prefix, .section = &section};
}

// A tick or number of a grid line: it answers empty while every other box of the line
// (its text and its amounts) answers empty, so that an empty line files nothing.
constexpr BoxRule InFilledLine(BoxRule rule) {
  rule.onlyInFilledLine = true;
  return rule;
}

// The answer of the first rule that matches `box`; empty when none does. `rules` must be
// a table that lives as long as the program: its index is kept by the table's address.
std::string AnswerFromTable(BoxTable rules, const ReturnData& data, int instance,
                            std::string_view box);

}  // namespace answers
