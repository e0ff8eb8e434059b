#pragma once
// The library's own string table and module.

#include "platform/win/types.h"

namespace Gantry::internal {

HMODULE GantryModule();

}  // namespace Gantry::internal
