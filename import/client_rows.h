#pragma once
// The database writer's first step: the client row, found or added, and with a whole
// return the spouse, marriage and partnership rows.

#include "import/writer_rows.h"

namespace writer {

// Leaves the next client number at the client's CLIENTID.
void WriteClientRows(WriteContext& context);

}  // namespace writer
