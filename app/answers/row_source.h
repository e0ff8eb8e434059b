#pragma once
// Where an answer's value lies: a row image of the Return data, picked for the
// instance asked, and one member of that row.

#include "app/returndata/return_data.h"

#include <string>
#include <type_traits>
#include <utility>

namespace answers {

// The row image that a rule reads for the instance asked; null when there is none,
// which answers empty.
using RowSelector = const CBrelDaoRecordset* (*)(const ReturnData& data, int instance);
// A test on the Return data, such as a page flag: a rule or a count whose condition
// does not hold answers empty or 0.
using Condition = bool (*)(const ReturnData& data);

enum class ValueKind : unsigned char { None, Text, Integer, Short, Amount, Date, Real };

// One member of a row class, reached through the base so that one type serves every
// class. Integer covers the LONG and BOOL columns and the working flags.
struct Member {
  constexpr Member() : kind(ValueKind::None), text(nullptr) {}
  constexpr Member(std::string CBrelDaoRecordset::*member) : kind(ValueKind::Text), text(member) {}
  constexpr Member(int CBrelDaoRecordset::*member) : kind(ValueKind::Integer), integer(member) {}
  constexpr Member(short CBrelDaoRecordset::*member)
      : kind(ValueKind::Short), shortInteger(member) {}
  constexpr Member(COleCurrency CBrelDaoRecordset::*member)
      : kind(ValueKind::Amount), amount(member) {}
  constexpr Member(COleDateTime CBrelDaoRecordset::*member)
      : kind(ValueKind::Date), date(member) {}
  constexpr Member(double CBrelDaoRecordset::*member) : kind(ValueKind::Real), real(member) {}

  ValueKind kind;
  union {
    std::string CBrelDaoRecordset::*text;
    int CBrelDaoRecordset::*integer;
    short CBrelDaoRecordset::*shortInteger;
    COleCurrency CBrelDaoRecordset::*amount;
    COleDateTime CBrelDaoRecordset::*date;
    double CBrelDaoRecordset::*real;
  };
};

template <class Row, class T>
constexpr Member MemberOf(T Row::*member) {
  static_assert(std::is_base_of_v<CBrelDaoRecordset, Row>);
  return Member(static_cast<T CBrelDaoRecordset::*>(member));
}

// Where a rule's value lies: a row of the Return data and a member of that row.
struct Source {
  RowSelector row = nullptr;
  Member member;
};

// The class of a single row of the Return data, such as CBrelTaxFormSet for TaxFormRow.
template <auto kRow>
using RowClass = std::remove_cvref_t<decltype(std::declval<const ReturnData&>().*kRow)>;

// A row that a form has once per return: the instance number is not looked at.
template <auto kRow>
const CBrelDaoRecordset* SingleRow(const ReturnData& data, int /*instance*/) {
  return &(data.*kRow);
}

// A member of a single row: From<&ReturnData::ClientRow>(&CBrelClientSet::SURNAME).
template <auto kRow, class T>
constexpr Source From(T RowClass<kRow>::*member) {
  return {SingleRow<kRow>, MemberOf(member)};
}

// Row `instance` of a table of the Return data, the instance number used as the index;
// null outside the table.
template <auto kRows>
const CBrelDaoRecordset* RowOfInstance(const ReturnData& data, int instance) {
  if (instance < 0 || instance >= kReturnRows) return nullptr;
  return &(data.*kRows)[instance];
}

// A member of the row the instance numbers:
// FromInstanceRow<&ReturnData::EmployRows>(&CBrelEmploySet::PAYERef).
template <auto kRows, class T>
constexpr Source FromInstanceRow(T std::remove_extent_t<RowClass<kRows>>::*member) {
  return {RowOfInstance<kRows>, MemberOf(member)};
}

// A member of a row held once per return that a repeating form answers with its
// first instance only; every other instance answers empty:
// FromFirstInstance<&ReturnData::ResidenceRow>(&CBrelResidenceSet::Box4_23).
template <auto kRow>
const CBrelDaoRecordset* FirstInstanceOnly(const ReturnData& data, int instance) {
  return instance == 0 ? &(data.*kRow) : nullptr;
}

template <auto kRow, class T>
constexpr Source FromFirstInstance(T RowClass<kRow>::*member) {
  return {FirstInstanceOnly<kRow>, MemberOf(member)};
}

// Holds while the flag (a 32-bit working value or column) is not zero.
template <auto kRow, auto kFlag>
bool IsSet(const ReturnData& data) {
  return (data.*kRow).*kFlag != 0;
}

// Holds while that flag is zero.
template <auto kRow, auto kFlag>
bool IsClear(const ReturnData& data) {
  return (data.*kRow).*kFlag == 0;
}

}  // namespace answers
