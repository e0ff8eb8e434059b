#pragma once
// Whether a row about to be stored is in its table already, so that importing a return
// twice, or repeating a write after a database failure, stores nothing twice.

#include <optional>

#include "app/recordsets/brel_dao_recordset.h"

// True when the table of `newRow` holds a row equal to it in every column that the
// table's check compares (texts exactly, letter case included; amounts and dates with
// their nulls, an invalid one counting as the null it is stored as). Rows of [Employ],
// [PropUK] and [ShareSchemes] also carry working values that no column keeps; a stored
// row has them at their defaults, so a new row whose values differ from those is never
// found. Throws std::invalid_argument for a table without a check, and CDaoException
// when the database fails.
bool HasEqualRow(CDaoDatabase& database, const CBrelDaoRecordset& newRow);

// The same check, giving the [ID] of the equal row found (0 for a table without [ID]),
// so that rows hung under it can name it.
std::optional<LONG> FindEqualRow(CDaoDatabase& database, const CBrelDaoRecordset& newRow);
