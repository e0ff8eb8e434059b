/*
 * Clears, copies, counts and binds the members of any record-set class by walking its RowLayout.
 * An entry's kind tells which member of the MemberPointer union is set, and the switches rely on
 * the two agreeing. Clearing goes through a ClearPlan, built once per layout; copying and binding
 * read the entries directly, in table order. The row passed in must be of the class the layout was
 * written for, since its members are reached through base pointers.
 */
#include "app/recordsets/row_layout.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dao/field_exchange.h"

namespace recordsets {

namespace {

// One size serves every text column, long notes such as [mTaxReturnNotes] included, as a layout
// entry carries no size of its own.
constexpr int kTextPreallocation = 255;

COleCurrency MakeStartingAmount(AmountStart start) {
  COleCurrency amount(0, 0);
  if (start == AmountStart::Null) amount.SetStatus(COleCurrency::null);
  return amount;
}

const COleDateTime& NullDate() {
  static const COleDateTime null = [] {
    COleDateTime date(0.0);
    date.SetStatus(COleDateTime::null);
    return date;
  }();
  return null;
}

// The column at index must not be null, as strcmp reads it; Binds checks that first. Only entries
// before index are compared, so the first of two equal names counts as new: [A], [B], [A] give
// false, false, true.
bool BoundEarlier(const RowLayout& layout, std::size_t index) {
  const char* column = layout.members[index].column;
  return std::any_of(layout.members.begin(), layout.members.begin() + index,
                     [column](const RowMember& earlier) {
                       return earlier.column != nullptr && std::strcmp(earlier.column, column) == 0;
                     });
}

bool Binds(const RowLayout& layout, std::size_t index, ColumnRepeats repeats) {
  if (layout.members[index].column == nullptr) return false;
  return repeats == ColumnRepeats::BindEach || !BoundEarlier(layout, index);
}

template <class T>
using Assignments = std::vector<std::pair<T CBrelDaoRecordset::*, T>>;

// A layout's members grouped by type with the values they clear to, so that clearing a
// row is a few plain loops with no choice per member: a Return data clears about a
// hundred thousand members at a time.
struct ClearPlan {
  std::vector<std::string CBrelDaoRecordset::*> emptyTexts;  // most texts start empty
  // Holds pointers, not copies of the characters, so an initial text must live as long as the
  // plan, as a string literal does.
  std::vector<std::pair<std::string CBrelDaoRecordset::*, const char*>> texts;
  Assignments<int> integers;
  Assignments<short> shorts;
  Assignments<BYTE> bytes;
  Assignments<COleCurrency> amounts;
  Assignments<COleDateTime> dates;
  Assignments<double> reals;
  std::vector<std::pair<AmountListAccess, COleCurrency>> amountLists;
};

ClearPlan MakeClearPlan(const RowLayout& layout) {
  ClearPlan plan;
  for (const RowMember& entry : layout.members) {
    const MemberPointer& member = entry.member;
    // There is no default case, so a new MemberKind needs a case here, in CopyMember and in
    // BindColumn, or its members are passed over.
    switch (entry.kind) {
      case MemberKind::Text:
        // Reads the first character unchecked, so a text entry needs a non-null initialText;
        // Text() supplies "" when none is given.
        if (entry.initialText[0] == '\0') {
          plan.emptyTexts.push_back(member.text);
        } else {
          plan.texts.emplace_back(member.text, entry.initialText);
        }
        break;
      case MemberKind::Long:
      case MemberKind::Bool:
        // Bool joins Long here because both are int members, a starting true being stored as 1.
        plan.integers.emplace_back(member.integer, static_cast<int>(entry.initialNumber));
        break;
      case MemberKind::Short:
        // The entry holds its number as a LONGLONG; a starting -1 comes back as the short -1.
        plan.shorts.emplace_back(member.shortInteger, static_cast<short>(entry.initialNumber));
        break;
      case MemberKind::Byte:
        plan.bytes.emplace_back(member.byte, static_cast<BYTE>(entry.initialNumber));
        break;
      case MemberKind::Currency:
        plan.amounts.emplace_back(member.amount, StartingAmount(entry.initialAmount));
        break;
      case MemberKind::DateTime: plan.dates.emplace_back(member.date, NullDate()); break;
      case MemberKind::Real: plan.reals.emplace_back(member.real, 0.0); break;
      case MemberKind::AmountList:
        plan.amountLists.emplace_back(member.amountList, StartingAmount(entry.initialAmount));
        break;
    }
  }
  return plan;
}

// Made at a layout's first clearing; a layout is one class's and lives as long as it.
const ClearPlan& ClearPlanFor(const RowLayout& layout) {
  // Keyed by the address of the entry array, so the array must have static storage: another table
  // later placed at that address would get the old plan. References to the map's values survive
  // rehashing, so a returned plan stays valid as others are added.
  static std::unordered_map<const RowMember*, ClearPlan> plans;
  auto known = plans.find(layout.members.data());
  if (known == plans.end()) {
    known = plans.emplace(layout.members.data(), MakeClearPlan(layout)).first;
  }
  return known->second;
}

template <class T>
void Assign(CBrelDaoRecordset& row, const Assignments<T>& assignments) {
  for (const auto& [member, value] : assignments) row.*member = value;
}

void CopyMember(CBrelDaoRecordset& target, const CBrelDaoRecordset& source,
                const RowMember& entry) {
  const MemberPointer& member = entry.member;
  switch (entry.kind) {
    case MemberKind::Text: target.*member.text = source.*member.text; return;
    case MemberKind::Long:
    case MemberKind::Bool: target.*member.integer = source.*member.integer; return;
    case MemberKind::Short: target.*member.shortInteger = source.*member.shortInteger; return;
    case MemberKind::Byte: target.*member.byte = source.*member.byte; return;
    case MemberKind::Currency: target.*member.amount = source.*member.amount; return;
    case MemberKind::DateTime: target.*member.date = source.*member.date; return;
    case MemberKind::Real: target.*member.real = source.*member.real; return;
    case MemberKind::AmountList: {
      // The access only finds the list; nothing is written through the source.
      std::span<COleCurrency> from = member.amountList(const_cast<CBrelDaoRecordset&>(source));
      // Writes as many amounts as the source list has; the target's list is as long because both
      // rows are of one class.
      std::ranges::copy(from, member.amountList(target).begin());
      return;
    }
  }
}

void BindColumn(CBrelDaoRecordset& row, const RowMember& entry, CDaoFieldExchange* pFX) {
  const MemberPointer& member = entry.member;
  const char* column = entry.column;
  // In MFC's DAO classes this option keeps a second copy of each field, by which changed fields
  // are detected.
  constexpr DWORD kCache = AFX_DAO_ENABLE_FIELD_CACHE;
  switch (entry.kind) {
    case MemberKind::Text:
      DFX_Text(pFX, column, row.*member.text, kTextPreallocation, kCache);
      return;
    case MemberKind::Long: DFX_Long(pFX, column, row.*member.integer, kCache); return;
    case MemberKind::Short: DFX_Short(pFX, column, row.*member.shortInteger, kCache); return;
    // Same int member as Long, but the separate exchange call gives the column its own kind, in
    // the created table too.
    case MemberKind::Bool: DFX_Bool(pFX, column, row.*member.integer, kCache); return;
    case MemberKind::Byte: DFX_Byte(pFX, column, row.*member.byte, kCache); return;
    case MemberKind::Currency: DFX_Currency(pFX, column, row.*member.amount, kCache); return;
    case MemberKind::DateTime: DFX_DateTime(pFX, column, row.*member.date, kCache); return;
    case MemberKind::Real:
    case MemberKind::AmountList: return;  // working members only; never named by a column
  }
}

}  // namespace

// Made once: a Return data clears tens of thousands of members at a time.
const COleCurrency& StartingAmount(AmountStart start) {
  static const COleCurrency null = MakeStartingAmount(AmountStart::Null);
  static const COleCurrency zero = MakeStartingAmount(AmountStart::Zero);
  return start == AmountStart::Null ? null : zero;
}

// Uses the same test as ExchangeColumns, so the count matches the columns exchanged if both get
// the same repeats value. For [A], [B], [A] and a working member it is 3 with BindEach and 2 with
// BindFirstOnly.
UINT CountColumns(const RowLayout& layout, ColumnRepeats repeats) {
  UINT count = 0;
  for (std::size_t i = 0; i < layout.members.size(); ++i)
    count += Binds(layout, i, repeats) ? 1 : 0;
  return count;
}

// Members are written type by type, not in table order, which is harmless because each gets a
// constant that depends on no other member.
void ClearMembers(CBrelDaoRecordset& row, const RowLayout& layout) {
  const ClearPlan& plan = ClearPlanFor(layout);
  for (const auto text : plan.emptyTexts) (row.*text).clear();
  for (const auto& [text, initial] : plan.texts) row.*text = initial;
  Assign(row, plan.integers);
  Assign(row, plan.shorts);
  Assign(row, plan.bytes);
  Assign(row, plan.amounts);
  Assign(row, plan.dates);
  Assign(row, plan.reals);
  // The list is looked up in this row at each clear, as the shared plan holds only the access
  // function and the starting amount.
  for (const auto& [list, initial] : plan.amountLists) std::ranges::fill(list(row), initial);
}

void CopyMembers(CBrelDaoRecordset& target, const CBrelDaoRecordset& source,
                 const RowLayout& layout) {
  for (const RowMember& entry : layout.members) CopyMember(target, source, entry);
}

void CopyColumns(CBrelDaoRecordset& target, const CBrelDaoRecordset& source,
                 const RowLayout& layout) {
  for (const RowMember& entry : layout.members) {
    if (entry.column != nullptr) CopyMember(target, source, entry);
  }
}

void ExchangeColumns(CBrelDaoRecordset& row, const RowLayout& layout, CDaoFieldExchange* pFX,
                     ColumnRepeats repeats) {
  // Must come before the first DFX call, since it tells the exchange that the fields that follow
  // are columns and not parameters.
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    if (Binds(layout, i, repeats)) BindColumn(row, layout.members[i], pFX);
  }
}

}  // namespace recordsets
