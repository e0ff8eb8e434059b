// The libFuzzer entry point of one target; LOMUX_FUZZ_ENTRY names its entry function.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return LOMUX_FUZZ_ENTRY(data, size);
}
