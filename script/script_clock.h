#pragma once
// The local date and time that the date built-ins take as now. Tests fix it.

#include <optional>

#include "platform/dao/date_time.h"

namespace Tolk {

COleDateTime ScriptNow();
// Makes ScriptNow give `fixed` from now on; nullopt goes back to the system clock.
void SetScriptClock(std::optional<COleDateTime> fixed);

}  // namespace Tolk
