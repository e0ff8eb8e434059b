#pragma once
// The first half of the filing road: a consumer return file read through the storage
// engine into the Return data.

#include "app/returndata/return_data.h"

#include <string>

namespace filing {

enum class ReadOutcome {
  Read,       // the return is in the Return data
  NotRead,    // the engine or the file failed, and the user has been told which
  Abandoned,  // memory ran out during the walk; the user has been told, the road ends
};

// Clears `data` for a consumer return of 2000 under a new random client number, then
// opens the file at `path` and walks every field of it into `data`. The engine and
// everything taken from it are let go before this returns.
ReadOutcome ReadConsumerReturn(ReturnData& data, const std::string& path);

}  // namespace filing
