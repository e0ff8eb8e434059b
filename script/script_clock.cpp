/*
 * Gives the system's local time, or the fixed time while one is set.
 */
#include "script/script_clock.h"

#include <ctime>

namespace Tolk {
namespace {

std::optional<COleDateTime> gFixedNow;

}  // namespace

COleDateTime ScriptNow() {
  if (gFixedNow) return *gFixedNow;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
}

void SetScriptClock(std::optional<COleDateTime> fixed) { gFixedNow = fixed; }

}  // namespace Tolk
