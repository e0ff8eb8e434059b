#pragma once
// The client's contribution rows of the year, [NIC] and [NICTrans]: each found by client
// and year and edited, or added.

#include <optional>
#include <string>

#include "app/recordsets/nic_set.h"
#include "app/recordsets/nic_trans_set.h"
#include "import/writer_rows.h"

namespace writer {

// Notes that are empty are written as one space. Without an exception flag the row
// keeps the one it has.
void WriteNic(WriteContext& context, CBrelNICSet& set, const std::string& notes,
              std::optional<BOOL> exceptionOrDeferment);
// The trading-loss carry-back row; without an amount the row keeps the one it has.
void WriteNicTrans(WriteContext& context, CBrelNICTransSet& set,
                   std::optional<COleCurrency> amount);

}  // namespace writer
