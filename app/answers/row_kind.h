#pragma once
// Rows of one kind in a 100-row table of the Return data, such as the share schemes of
// the option kind. Instance counts count them; a repeating section answers instance n
// from the n-th of them.

#include "app/answers/row_source.h"
#include "app/returndata/return_data.h"

#include <algorithm>

namespace answers {

template <class Row>
struct RowKind {
  using RowType = Row;
  Row (ReturnData::*rows)[kReturnRows];
  int ReturnData::*count;
  bool (*matches)(const Row& row);
};

// The rows in use of a table with this count; a count outside 0 to 100 is taken as
// the nearest, so that no walk leaves the table.
inline int UsedRows(int count) { return std::clamp(count, 0, kReturnRows); }

template <class Row>
int CountRowsOfKind(const ReturnData& data, const RowKind<Row>& kind) {
  const Row* rows = data.*kind.rows;
  return static_cast<int>(std::count_if(rows, rows + UsedRows(data.*kind.count), kind.matches));
}

// The n-th row of the kind, counting from 0 in row order. When fewer rows are of the
// kind: the row just after the last one in use, which holds cleared values, or null
// when the table is full and has no such row. A negative n (the instance number comes
// from the sender) picks none, and would otherwise count down past the int range.
template <class Row>
const Row* PickRowOfKind(const ReturnData& data, const RowKind<Row>& kind, int n) {
  if (n < 0) return nullptr;
  const Row* rows = data.*kind.rows;
  const int used = UsedRows(data.*kind.count);
  for (int i = 0; i < used; ++i) {
    if (kind.matches(rows[i]) && n-- == 0) return &rows[i];
  }
  return used < kReturnRows ? &rows[used] : nullptr;
}

// A RowSelector that answers instance n from the n-th row of the kind.
template <const auto& kKind>
const CBrelDaoRecordset* PickedRow(const ReturnData& data, int instance) {
  return PickRowOfKind(data, kKind, instance);
}

// A member of the row picked for the instance:
// FromKind<kEmiSchemes>(&CBrelShareSchemesSet::Box2_56B).
template <const auto& kKind, class T>
constexpr Source FromKind(T std::remove_cvref_t<decltype(kKind)>::RowType::*member) {
  return {PickedRow<kKind>, MemberOf(member)};
}

}  // namespace answers
