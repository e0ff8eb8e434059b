#include "app/recordsets/row_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/dao/field_exchange.h"

namespace recordsets {

namespace {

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

// The values a cleared member takes that are objects, fetched once for a whole row.
struct StartingValues {
  const COleCurrency& nullAmount = StartingAmount(AmountStart::Null);
  const COleCurrency& zeroAmount = StartingAmount(AmountStart::Zero);
  const COleDateTime& nullDate = NullDate();

  const COleCurrency& Amount(AmountStart start) const {
    return start == AmountStart::Null ? nullAmount : zeroAmount;
  }
};

void ClearMember(CBrelDaoRecordset& row, const RowMember& entry, const StartingValues& start) {
  const MemberPointer& member = entry.member;
  switch (entry.kind) {
    case MemberKind::Text:
      // Most texts start empty: clearing one costs no call.
      if (entry.initialText[0] == '\0') {
        (row.*member.text).clear();
      } else {
        row.*member.text = entry.initialText;
      }
      return;
    case MemberKind::Long:
    case MemberKind::Bool: row.*member.integer = static_cast<int>(entry.initialNumber); return;
    case MemberKind::Short:
      row.*member.shortInteger = static_cast<short>(entry.initialNumber);
      return;
    case MemberKind::Byte: row.*member.byte = static_cast<BYTE>(entry.initialNumber); return;
    case MemberKind::Currency: row.*member.amount = start.Amount(entry.initialAmount); return;
    case MemberKind::DateTime: row.*member.date = start.nullDate; return;
    case MemberKind::Real: row.*member.real = 0.0; return;
    case MemberKind::AmountList:
      std::ranges::fill(member.amountList(row), start.Amount(entry.initialAmount));
      return;
  }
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
      std::ranges::copy(from, member.amountList(target).begin());
      return;
    }
  }
}

void BindColumn(CBrelDaoRecordset& row, const RowMember& entry, CDaoFieldExchange* pFX) {
  const MemberPointer& member = entry.member;
  const char* column = entry.column;
  constexpr DWORD kCache = AFX_DAO_ENABLE_FIELD_CACHE;
  switch (entry.kind) {
    case MemberKind::Text:
      DFX_Text(pFX, column, row.*member.text, kTextPreallocation, kCache);
      return;
    case MemberKind::Long: DFX_Long(pFX, column, row.*member.integer, kCache); return;
    case MemberKind::Short: DFX_Short(pFX, column, row.*member.shortInteger, kCache); return;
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

UINT CountColumns(const RowLayout& layout, ColumnRepeats repeats) {
  UINT count = 0;
  for (std::size_t i = 0; i < layout.members.size(); ++i)
    count += Binds(layout, i, repeats) ? 1 : 0;
  return count;
}

void ClearMembers(CBrelDaoRecordset& row, const RowLayout& layout) {
  const StartingValues start;
  for (const RowMember& entry : layout.members) ClearMember(row, entry, start);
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
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  for (std::size_t i = 0; i < layout.members.size(); ++i) {
    if (Binds(layout, i, repeats)) BindColumn(row, layout.members[i], pFX);
  }
}

}  // namespace recordsets
