#pragma once
// The member a rule writes: a member of a row reached through the rows' base class,
// one element of a row's amount list, or a member of the Return data itself.

#include "app/recordsets/brel_dao_recordset.h"
#include "app/returndata/return_data.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace consumer {

enum class TargetKind : unsigned char {
  None,
  Text,
  Integer,
  Short,
  Byte,
  Amount,
  Date,
  AmountElement,
  ReturnInteger,
  ReturnAmount,
};

using AmountListAccess = std::span<COleCurrency> (*)(CBrelDaoRecordset& row);

union TargetMember {
  constexpr TargetMember() : none(nullptr) {}
  constexpr TargetMember(std::string CBrelDaoRecordset::*member) : text(member) {}
  constexpr TargetMember(int CBrelDaoRecordset::*member) : integer(member) {}
  constexpr TargetMember(short CBrelDaoRecordset::*member) : shortInteger(member) {}
  constexpr TargetMember(BYTE CBrelDaoRecordset::*member) : byte(member) {}
  constexpr TargetMember(COleCurrency CBrelDaoRecordset::*member) : amount(member) {}
  constexpr TargetMember(COleDateTime CBrelDaoRecordset::*member) : date(member) {}
  constexpr TargetMember(AmountListAccess list) : amountList(list) {}
  constexpr TargetMember(int ReturnData::*member) : returnInteger(member) {}
  constexpr TargetMember(COleCurrency ReturnData::*member) : returnAmount(member) {}

  std::nullptr_t none;
  std::string CBrelDaoRecordset::*text;
  int CBrelDaoRecordset::*integer;
  short CBrelDaoRecordset::*shortInteger;
  BYTE CBrelDaoRecordset::*byte;
  COleCurrency CBrelDaoRecordset::*amount;
  COleDateTime CBrelDaoRecordset::*date;
  AmountListAccess amountList;
  int ReturnData::*returnInteger;
  COleCurrency ReturnData::*returnAmount;
};

struct Target {
  TargetKind kind = TargetKind::None;
  TargetMember member;
  int element = 0;  // AmountElement: the index into the list
};

// A member of a row class as a target: MemberOf(&CBrelClientSet::SURNAME).
template <class Row, class Member>
constexpr Target MemberOf(Member Row::*member) {
  const auto throughBase = static_cast<Member CBrelDaoRecordset::*>(member);
  if constexpr (std::is_same_v<Member, std::string>) {
    return {TargetKind::Text, throughBase};
  } else if constexpr (std::is_same_v<Member, int>) {
    return {TargetKind::Integer, throughBase};
  } else if constexpr (std::is_same_v<Member, short>) {
    return {TargetKind::Short, throughBase};
  } else if constexpr (std::is_same_v<Member, BYTE>) {
    return {TargetKind::Byte, throughBase};
  } else if constexpr (std::is_same_v<Member, COleCurrency>) {
    return {TargetKind::Amount, throughBase};
  } else {
    static_assert(std::is_same_v<Member, COleDateTime>, "no rule writes a member of this type");
    return {TargetKind::Date, throughBase};
  }
}

constexpr Target MemberOf(int ReturnData::*member) { return {TargetKind::ReturnInteger, member}; }
constexpr Target MemberOf(COleCurrency ReturnData::*member) {
  return {TargetKind::ReturnAmount, member};
}

template <class Row>
struct AmountElement {
  Target target;
};

// A row's numbered amount list; list[n] is its element n, checked when the rule
// table is compiled.
template <class Row>
struct AmountList {
  AmountListAccess access;
  int size;

  constexpr AmountElement<Row> operator[](int element) const {
    if (element < 0 || element >= size) throw std::out_of_range("no such amount element");
    return {{TargetKind::AmountElement, access, element}};
  }
};

namespace rule_target_detail {
template <class Row, std::size_t kSize>
Row* ClassOf(std::array<COleCurrency, kSize> Row::*);  // only named in decltype

template <class Row, std::size_t kSize>
constexpr int SizeOf(std::array<COleCurrency, kSize> Row::*) {
  return static_cast<int>(kSize);
}
}  // namespace rule_target_detail

// AmountListOf<&CBrelTaxFormSet::Q10Amounts>().
template <auto kList>
constexpr auto AmountListOf() {
  using Row = std::remove_pointer_t<decltype(rule_target_detail::ClassOf(kList))>;
  AmountListAccess access = [](CBrelDaoRecordset& row) -> std::span<COleCurrency> {
    return static_cast<Row&>(row).*kList;
  };
  return AmountList<Row>{access, rule_target_detail::SizeOf(kList)};
}

// Writes values into one target; `row` is the rule's row, null for the Return data's
// own members. A whole number that does not fit the member is not stored.
class TargetWriter {
 public:
  TargetWriter(const Target& target, ReturnData& data, CBrelDaoRecordset* row)
      : target_(target), data_(data), row_(row) {}

  void Text(std::string text) const;
  void Whole(long long number) const;
  void Amount(const COleCurrency& amount) const;
  void Date(const COleDateTime& date) const;

 private:
  const Target& target_;
  ReturnData& data_;
  CBrelDaoRecordset* row_;
};

}  // namespace consumer
