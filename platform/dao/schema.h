#pragma once
// Empty tables made from the record-set classes, so that a new database has the
// layout that their bindings read and write.

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

// Creates the table that GetDefaultSQL() names ("[Client]"), one column per
// binding in binding order. A column "[ID]" gets a unique index, so that a row
// repeating its key is refused as a key violation. Throws CDaoException when the
// table exists or the set binds no columns.
void CreateTableFor(CDaoDatabase& database, CDaoRecordset& recordset);
