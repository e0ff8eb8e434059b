#pragma once
// The database writer's pending entries: every group whose pending flag is set becomes
// rows of its table, from the elements of its row arrays (a whole return, flag 1) or
// from its single entry (flag 0, and groups without arrays); then its flag is cleared.

#include "import/writer_rows.h"

namespace writer {

// In the groups' fixed order. Each group's record sets are closed when it ends.
void WritePendingGroups(WriteContext& context);

}  // namespace writer
