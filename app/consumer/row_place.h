#pragma once
// Where a rule writes: a single row of the Return data, or a row of one of its
// 100-row tables chosen by one of the patterns below. A place is typed by its row
// class, so that a rule naming a member of another class does not compile.

#include "app/consumer/node_integers.h"
#include "app/recordsets/brel_dao_recordset.h"
#include "app/returndata/return_data.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace consumer {

enum class Opening : unsigned char {
  // The single row of the Return data; never opened.
  Single,
  // The node's current row: while its flag is 0 and the table has room, the flag
  // becomes 1 and the row at index count is opened. The row written is count - 1,
  // or the index remembered when it was opened.
  Current,
  // A row appended for this one field.
  New,
  // The first row whose key member equals the key text; else a new row with that text.
  FoundOrNew,
  // One row for the whole return, its index kept in the Return data (-1 = none yet).
  Shared,
  // Row 0 of the table, whatever the count; never opened, the count is left alone.
  RowZero,
};

// One table of the Return data (or one single row, with no count), typed by its row
// class.
template <class Row>
struct ReturnRows {
  CBrelDaoRecordset& (*row)(ReturnData& data, int index);
  int ReturnData::*count;
};

struct RowPlace {
  CBrelDaoRecordset& (*row)(ReturnData& data, int index);
  int ReturnData::*count;  // null for a single row
  Opening opening;
  NodeInteger flag = NodeInteger::None;           // Current: the integer that opens the row
  NodeInteger rememberedRow = NodeInteger::None;  // Current: keeps the row's index; None: count - 1
  int ReturnData::*sharedRow = nullptr;           // Shared
  std::string CBrelDaoRecordset::*key = nullptr;  // FoundOrNew
  const char* keyText = nullptr;                  // FoundOrNew
};

template <class Row>
struct Place : RowPlace {};

namespace row_place_detail {

template <auto kMember>
using MemberType = std::remove_reference_t<decltype(std::declval<ReturnData&>().*kMember)>;

// Row `index` of a table member, or the single row member itself.
template <auto kMember>
CBrelDaoRecordset& RowAt(ReturnData& data, int index) {
  if constexpr (std::is_array_v<MemberType<kMember>>) {
    return (data.*kMember)[index];
  } else {
    return data.*kMember;
  }
}

template <class Row>
constexpr Place<Row> MakePlace(const ReturnRows<Row>& rows, Opening opening) {
  if ((opening == Opening::Single) != (rows.count == nullptr)) {
    throw std::logic_error("a single row is the only place without a count");
  }
  Place<Row> place{{rows.row, rows.count, opening}};
  return place;
}

}  // namespace row_place_detail

// A table of the Return data with the count that it uses:
// Rows<&ReturnData::PensionRows>(&ReturnData::PensionRowCount).
template <auto kRows>
constexpr auto Rows(int ReturnData::*count) {
  using Row = std::remove_extent_t<row_place_detail::MemberType<kRows>>;
  return ReturnRows<Row>{&row_place_detail::RowAt<kRows>, count};
}

// A single row of the Return data: SingleRow<&ReturnData::TaxFormRow>().
template <auto kRow>
constexpr auto SingleRow() {
  using Row = row_place_detail::MemberType<kRow>;
  return row_place_detail::MakePlace(ReturnRows<Row>{&row_place_detail::RowAt<kRow>, nullptr},
                                     Opening::Single);
}

// The node's current row of `rows`, opened by the node integer `flag`; with
// `rememberedRow` the opened row's index is kept there and written ever after,
// even when later rows are appended to the same table.
template <class Row>
constexpr Place<Row> CurrentRow(const ReturnRows<Row>& rows,
                                NodeInteger flag = NodeInteger::OwnRowFlag,
                                NodeInteger rememberedRow = NodeInteger::None) {
  if (flag == NodeInteger::None) throw std::logic_error("a current row needs a flag");
  Place<Row> place = row_place_detail::MakePlace(rows, Opening::Current);
  place.flag = flag;
  place.rememberedRow = rememberedRow;
  return place;
}

template <class Row>
constexpr Place<Row> NewRow(const ReturnRows<Row>& rows) {
  return row_place_detail::MakePlace(rows, Opening::New);
}

template <class Row>
constexpr Place<Row> FoundOrNewRow(const ReturnRows<Row>& rows, std::string Row::*key,
                                   const char* keyText) {
  Place<Row> place = row_place_detail::MakePlace(rows, Opening::FoundOrNew);
  place.key = static_cast<std::string CBrelDaoRecordset::*>(key);
  place.keyText = keyText;
  return place;
}

// Row 0 of `rows`, which keeps values of the whole table (such as a page's summary
// boxes) whether or not a row is in use yet.
template <class Row>
constexpr Place<Row> RowZero(const ReturnRows<Row>& rows) {
  return row_place_detail::MakePlace(rows, Opening::RowZero);
}

template <class Row>
constexpr Place<Row> SharedRow(const ReturnRows<Row>& rows, int ReturnData::*sharedRow) {
  Place<Row> place = row_place_detail::MakePlace(rows, Opening::Shared);
  place.sharedRow = sharedRow;
  return place;
}

}  // namespace consumer
