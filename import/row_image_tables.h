#pragma once
// The database writer's row images: every row of every table of the Return data becomes
// a row of its database table, numbered in steps of 100, with the rows hung under it.

#include "app/returndata/return_data.h"
#include "import/writer_rows.h"

namespace writer {

// Whether any table of row images holds a row.
bool AnyRowImages(const ReturnData& data);

// In the tables' fixed order; the progress bar steps after each row image.
void WriteRowImages(WriteContext& context);

}  // namespace writer
