#pragma once
// The members of a record-set class as data: one entry per bound column, in binding
// order, then one per working member. A class's one table gives its ClearFields, its
// DoFieldExchange, the copy from a row image and the shape of its database table.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"
#include "platform/win/types.h"

namespace recordsets {

// Long and Bool columns and the working integers share one member type.
static_assert(std::is_same_v<LONG, int> && std::is_same_v<BOOL, int>);

enum class MemberKind : unsigned char {
  Text, Long, Short, Bool, Byte, Currency, DateTime,  // the exchange kinds
  Real, AmountList,                                   // working members only
};

enum class AmountStart : unsigned char { Null, Zero };

using AmountListAccess = std::span<COleCurrency> (*)(CBrelDaoRecordset& row);

// A member of some derived class, reached through the base, so that one entry type
// serves every class.
union MemberPointer {
  constexpr MemberPointer(std::string CBrelDaoRecordset::*member) : text(member) {}
  constexpr MemberPointer(int CBrelDaoRecordset::*member) : integer(member) {}
  constexpr MemberPointer(short CBrelDaoRecordset::*member) : shortInteger(member) {}
  constexpr MemberPointer(BYTE CBrelDaoRecordset::*member) : byte(member) {}
  constexpr MemberPointer(COleCurrency CBrelDaoRecordset::*member) : amount(member) {}
  constexpr MemberPointer(COleDateTime CBrelDaoRecordset::*member) : date(member) {}
  constexpr MemberPointer(double CBrelDaoRecordset::*member) : real(member) {}
  constexpr MemberPointer(AmountListAccess access) : amountList(access) {}

  std::string CBrelDaoRecordset::*text;
  int CBrelDaoRecordset::*integer;
  short CBrelDaoRecordset::*shortInteger;
  BYTE CBrelDaoRecordset::*byte;
  COleCurrency CBrelDaoRecordset::*amount;
  COleDateTime CBrelDaoRecordset::*date;
  double CBrelDaoRecordset::*real;
  AmountListAccess amountList;
};

struct RowMember {
  const char* column;  // bound as written, "[TITLE]"; null for a working member
  MemberKind kind;
  MemberPointer member;
  LONGLONG initialNumber;     // integers, shorts, bytes and bools
  const char* initialText;    // texts
  AmountStart initialAmount;  // amounts and amount lists; dates always start null
};

struct RowLayout {
  const char* table;  // as GetDefaultSQL gives it, "[Client]"
  std::span<const RowMember> members;
};

// A table holds each column once, though a class may bind one twice ([AccPeriod]).
enum class ColumnRepeats { BindEach, BindFirstOnly };

// The amount a member of that start holds after ClearFields.
const COleCurrency& StartingAmount(AmountStart start);

UINT CountColumns(const RowLayout& layout, ColumnRepeats repeats);
void ClearMembers(CBrelDaoRecordset& row, const RowLayout& layout);
void CopyMembers(CBrelDaoRecordset& target, const CBrelDaoRecordset& source,
                 const RowLayout& layout);
// The bound members only; working members are left as they are.
void CopyColumns(CBrelDaoRecordset& target, const CBrelDaoRecordset& source,
                 const RowLayout& layout);
void ExchangeColumns(CBrelDaoRecordset& row, const RowLayout& layout, CDaoFieldExchange* pFX,
                     ColumnRepeats repeats);

// Entries of the class tables. Each takes a member of the class itself and stores it
// as a member of the base.

template <class Row, class T>
constexpr T CBrelDaoRecordset::*ThroughBase(T Row::*member) {
  return static_cast<T CBrelDaoRecordset::*>(member);
}

template <class Row>
constexpr RowMember Text(const char* column, std::string Row::*member, const char* initial = "") {
  return {column, MemberKind::Text, ThroughBase(member), 0, initial, AmountStart::Null};
}
template <class Row>
constexpr RowMember Long(const char* column, LONG Row::*member, LONG initial = 0) {
  return {column, MemberKind::Long, ThroughBase(member), initial, nullptr, AmountStart::Null};
}
template <class Row>
constexpr RowMember Short(const char* column, short Row::*member, short initial = 0) {
  return {column, MemberKind::Short, ThroughBase(member), initial, nullptr, AmountStart::Null};
}
template <class Row>
constexpr RowMember Bool(const char* column, BOOL Row::*member, bool initial = false) {
  LONGLONG number = initial ? 1 : 0;
  return {column, MemberKind::Bool, ThroughBase(member), number, nullptr, AmountStart::Null};
}
template <class Row>
constexpr RowMember Byte(const char* column, BYTE Row::*member, BYTE initial = 0) {
  return {column, MemberKind::Byte, ThroughBase(member), initial, nullptr, AmountStart::Null};
}
template <class Row>
constexpr RowMember Currency(const char* column, COleCurrency Row::*member,
                             AmountStart initial = AmountStart::Null) {
  return {column, MemberKind::Currency, ThroughBase(member), 0, nullptr, initial};
}
template <class Row>
constexpr RowMember DateTime(const char* column, COleDateTime Row::*member) {
  return {column, MemberKind::DateTime, ThroughBase(member), 0, nullptr, AmountStart::Null};
}

template <class Row>
constexpr RowMember Working(std::string Row::*member, const char* initial = "") {
  return Text(nullptr, member, initial);
}
template <class Row>
constexpr RowMember Working(int Row::*member, int initial = 0) {
  return Long(nullptr, member, initial);
}
template <class Row>
constexpr RowMember Working(short Row::*member, short initial = 0) {
  return Short(nullptr, member, initial);
}
template <class Row>
constexpr RowMember Working(COleCurrency Row::*member, AmountStart initial = AmountStart::Null) {
  return Currency(nullptr, member, initial);
}
template <class Row>
constexpr RowMember Working(COleDateTime Row::*member) {
  return DateTime(nullptr, member);
}
template <class Row>
constexpr RowMember Working(double Row::*member) {
  return {nullptr, MemberKind::Real, ThroughBase(member), 0, nullptr, AmountStart::Null};
}

template <class Row, std::size_t kSize>
Row* ClassOf(std::array<COleCurrency, kSize> Row::*);  // only named in decltype

// A list of amounts, every element starting null.
template <auto kList>
constexpr RowMember WorkingAmounts() {
  using Row = std::remove_pointer_t<decltype(ClassOf(kList))>;
  AmountListAccess access = [](CBrelDaoRecordset& row) -> std::span<COleCurrency> {
    return static_cast<Row&>(row).*kList;
  };
  return {nullptr, MemberKind::AmountList, access, 0, nullptr, AmountStart::Null};
}

}  // namespace recordsets
