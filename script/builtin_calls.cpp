/*
 * Copies a text into malloc memory, closes it with a NUL and leaves its pointer in A.
 */
#include "script/builtin_calls.h"

#include <cstdlib>
#include <cstring>

namespace Tolk {

void SetHeapTextResult(CMachine& machine, std::string_view text) {
  // Even an empty text takes one byte, for the NUL.
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) throw kStringAllocationFailed;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  machine.OwnHeapText(copy);
  machine.SetA(SlotFromPointer(copy));
}

}  // namespace Tolk
