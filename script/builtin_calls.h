#pragma once
// What every built-in handler does with its arguments and its result: argument i
// of n is stack slot F - n + i; texts may be null, which reads as "".

#include <cstdint>
#include <string_view>

#include "script/machine.h"
#include "script/value_slot.h"

namespace Tolk {

inline std::int64_t IntArgument(const CMachine& machine, int index, int count) {
  return machine.GetSlot(machine.GetFrame() - count + index);
}

// The text argument as given; null stays null.
inline const char* RawTextArgument(const CMachine& machine, int index, int count) {
  return PointerFromSlot<const char>(IntArgument(machine, index, count));
}

inline const char* TextArgument(const CMachine& machine, int index, int count) {
  const char* text = RawTextArgument(machine, index, count);
  return text ? text : "";
}

// Puts a new heap text, which the caller frees, in A; kStringAllocationFailed
// when there is no memory for it.
void SetHeapTextResult(CMachine& machine, std::string_view text);

}  // namespace Tolk
