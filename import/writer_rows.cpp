/*
 * Fills the rows of record sets by column name and stores them, watching for taken keys and equal
 * rows. A row is first put into adding or editing, as FindOrAdd does, then filled through
 * SetColumn and SetYearAndClient, and last handed to a store function, which updates it or, for a
 * duplicate, cancels it. Columns are matched to members through the set's layout. The keyed stores
 * share the view's RowIdOffset, so the offset one row ends on can be where the next one starts.
 */
#include "import/writer_rows.h"

#include <stdexcept>

#include "app/recordsets/row_layout.h"
#include "app/returndata/converter_view.h"
#include "import/duplicate_checks.h"

namespace writer {

namespace {

using recordsets::MemberKind;
using recordsets::RowMember;

// Calls set(entry) for each member bound to the column whose kind `fits` accepts.
template <class Fits, class Set>
void ForColumn(CBrelDaoRecordset& row, std::string_view column, Fits fits, Set set) {
  // The loop goes on after a match, so several members bound to one column all get the value. With
  // no match, a misspelt column or a value of the wrong type throws instead of leaving the member
  // unset.
  bool found = false;
  for (const RowMember& entry : row.Layout().members) {
    // The null test must come first, as the comparison would read through the pointer. Names match
    // exactly, brackets and case included.
    if (entry.column == nullptr || column != entry.column || !fits(entry.kind)) continue;
    set(entry);
    found = true;
  }
  if (!found) {
    throw std::logic_error(std::string(row.Layout().table) + " binds no fitting column " +
                           std::string(column) + ".");
  }
}

// The sum is made in 64 bits because signed overflow in LONG is undefined; a sum too large for
// LONG is narrowed only afterwards.
LONG KeyOf(LONG base, LONG offset) {
  return static_cast<LONG>(static_cast<LONGLONG>(base) + offset);
}

// A NUL byte would end the filter where the record set reads it as a C string: it is
// joined in as char(0), which leaves the text the same.
std::string Quoted(std::string_view value) {
  // O'Neil becomes 'O''Neil', and A, NUL, B becomes ('A' || char(0) || 'B'). The parentheses keep
  // the joined pieces one operand when TextIs puts COLLATE NOCASE after them.
  const bool holdsNul = value.find('\0') != std::string_view::npos;
  std::string quoted = holdsNul ? "('" : "'";
  for (char c : value) {
    if (c == '\0') {
      quoted += "' || char(0) || '";
      continue;
    }
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + (holdsNul ? "')" : "'");
}

}  // namespace

LONG WriteContext::Client() const { return view.ClientId; }

short WriteContext::Year() const { return static_cast<short>(view.ReturnYear); }

void WriteContext::StepProgress() const { view.StepImportProgress(); }

std::unique_ptr<CBrelDaoRecordset> OpenSet(MakeSet make, CDaoDatabase& database) {
  std::unique_ptr<CBrelDaoRecordset> set = make(&database);
  set->Open();
  return set;
}

std::string TextIs(std::string_view column, std::string_view value) {
  return std::string(column) + " = " + Quoted(value) + " COLLATE NOCASE";
}

std::string NumberIs(std::string_view column, LONG value) {
  return std::string(column) + " = " + std::to_string(value);
}

void SetColumn(CBrelDaoRecordset& row, std::string_view column, const std::string& value) {
  ForColumn(
      row, column, [](MemberKind kind) { return kind == MemberKind::Text; },
      [&](const RowMember& entry) { row.*entry.member.text = value; });
}

void SetColumn(CBrelDaoRecordset& row, std::string_view column, LONG value) {
  ForColumn(
      row, column,
      [](MemberKind kind) {
        return kind == MemberKind::Long || kind == MemberKind::Bool || kind == MemberKind::Short ||
               kind == MemberKind::Byte;
      },
      [&](const RowMember& entry) {
        // Bool shares the integer member with Long. Short and Byte keep only the low bits of a
        // larger value: 300 set in a Byte column becomes 44.
        switch (entry.kind) {
          case MemberKind::Short: row.*entry.member.shortInteger = static_cast<short>(value); return;
          case MemberKind::Byte: row.*entry.member.byte = static_cast<BYTE>(value); return;
          default: row.*entry.member.integer = value; return;
        }
      });
}

void SetColumn(CBrelDaoRecordset& row, std::string_view column, const COleCurrency& value) {
  ForColumn(
      row, column, [](MemberKind kind) { return kind == MemberKind::Currency; },
      [&](const RowMember& entry) { row.*entry.member.amount = value; });
}

void SetColumn(CBrelDaoRecordset& row, std::string_view column, const COleDateTime& value) {
  ForColumn(
      row, column, [](MemberKind kind) { return kind == MemberKind::DateTime; },
      [&](const RowMember& entry) { row.*entry.member.date = value; });
}

bool BindsColumn(const CBrelDaoRecordset& row, std::string_view column) {
  for (const RowMember& entry : row.Layout().members) {
    if (entry.column != nullptr && column == entry.column) return true;
  }
  return false;
}

void SetYearAndClient(CBrelDaoRecordset& row, const WriteContext& context) {
  // A set may bind either spelling or neither; asking BindsColumn first keeps SetColumn from
  // throwing for the absent one.
  for (const char* year : {"[YEAR]", "[nYear]"}) {
    if (BindsColumn(row, year)) SetColumn(row, year, LONG{context.Year()});
  }
  for (const char* client : {"[CLIENTID]", "[lClientID]"}) {
    if (BindsColumn(row, client)) SetColumn(row, client, context.Client());
  }
}

// Either way the row is left open for filling, and the caller must finish it with an update or a
// cancel.
void FindOrAdd(CBrelDaoRecordset& set, const std::string& filter) {
  if (set.FindFirst(filter.c_str())) {
    set.Edit();
  } else {
    set.AddNew();
  }
}

// The key is base plus the offset the update settled on: base 1000 and offset 3 give 1003. With
// keepOffset, later rows start from that offset.
Stored StoreKeyed(WriteContext& context, CBrelDaoRecordset& row, LONG base, bool keepOffset) {
  LONG& offset = context.view.RowIdOffset;
  try {
    LONG used = row.UpdateWithKeyRetry(offset, base);
    if (keepOffset) offset = used;
    // Taken now: storing loads the set's current row into the members.
    return {KeyOf(base, used), true};
  } catch (const CDaoException& error) {
    // Only its last taken key leaves the keyed update, after its message.
    if (!error.IsKeyViolation()) throw;
    // Ends the pending add or edit. The key returned is the one at the current offset, marked as
    // not stored.
    row.CancelUpdate();
    return {KeyOf(base, offset), false};
  }
}

// The row must be completely filled before this call, since it is compared as it stands. An equal
// row's key is returned with false, the same flag StoreKeyed gives when its keys are taken.
Stored StoreChecked(WriteContext& context, CBrelDaoRecordset& row, LONG base, bool keepOffset) {
  if (std::optional<LONG> found = FindEqualRow(context.database, row)) {
    row.CancelUpdate();
    return {*found, false};
  }
  return StoreKeyed(context, row, base, keepOffset);
}

// Uses a plain update with no key retry and returns no key; an exception from the update goes to
// the caller.
void StoreUnlessPresent(WriteContext& context, CBrelDaoRecordset& row) {
  if (HasEqualRow(context.database, row)) {
    row.CancelUpdate();
    return;
  }
  row.Update();
}

}  // namespace writer
