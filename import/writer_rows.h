#pragma once
// What the database writer's steps share: the write in progress, opening record sets,
// filter texts, setting a column by name, and storing a row with its key.

#include <memory>
#include <string>
#include <string_view>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelConverterView;

namespace writer {

// One call of the writer: flag 1 for a whole return of one client, 0 for one entry.
struct WriteContext {
  CBrelConverterView& view;
  CDaoDatabase& database;
  int flag;
  int tries;  // left, this attempt's included

  LONG Client() const;
  short Year() const;
  void StepProgress() const;
};

using MakeSet = std::unique_ptr<CBrelDaoRecordset> (*)(CDaoDatabase* database);

template <class Set>
std::unique_ptr<CBrelDaoRecordset> Make(CDaoDatabase* database) {
  return std::make_unique<Set>(database);
}

// A record set of the class on the database, opened on its whole table.
template <class Set>
std::unique_ptr<Set> OpenSet(CDaoDatabase& database) {
  auto set = std::make_unique<Set>(&database);
  set->Open();
  return set;
}
std::unique_ptr<CBrelDaoRecordset> OpenSet(MakeSet make, CDaoDatabase& database);

// Filter conditions. Texts are compared without regard to case, as the professional
// product's engine did, and quoted so that any character in them is only text.
std::string TextIs(std::string_view column, std::string_view value);
std::string NumberIs(std::string_view column, LONG value);

// Sets every member bound to the column ("[TYPE]") to the value; throws
// std::logic_error when the row binds no such column of a fitting kind.
void SetColumn(CBrelDaoRecordset& row, std::string_view column, const std::string& value);
void SetColumn(CBrelDaoRecordset& row, std::string_view column, LONG value);
void SetColumn(CBrelDaoRecordset& row, std::string_view column, const COleCurrency& value);
void SetColumn(CBrelDaoRecordset& row, std::string_view column, const COleDateTime& value);
bool BindsColumn(const CBrelDaoRecordset& row, std::string_view column);

// The year and client columns of a per-year row, under whichever names it binds.
void SetYearAndClient(CBrelDaoRecordset& row, const WriteContext& context);

// Moves to the row the filter finds and edits it, or adds a new row.
void FindOrAdd(CBrelDaoRecordset& set, const std::string& filter);

struct Stored {
  LONG key;    // the row's [ID]: as stored, or the equal row's when one was found
  bool isNew;  // false when the row was dropped, for an equal row or for want of a key
};

// Stores the row begun with AddNew or Edit with [ID] = base + the ID offset, trying
// other offsets while the key is taken; with keepOffset the offset used becomes the ID
// offset. When every key tried was taken (the engine's message shown) the row is
// dropped and the write goes on. The set's members hold another row afterwards.
Stored StoreKeyed(WriteContext& context, CBrelDaoRecordset& row, LONG base,
                  bool keepOffset = true);
// The same, unless the table's duplicate check finds an equal row: then the new row is
// dropped and the ID offset kept.
Stored StoreChecked(WriteContext& context, CBrelDaoRecordset& row, LONG base,
                    bool keepOffset = true);
// Stores a row of a keyless table with a plain update, unless the table's duplicate
// check finds an equal row.
void StoreUnlessPresent(WriteContext& context, CBrelDaoRecordset& row);

}  // namespace writer
