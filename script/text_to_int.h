#pragma once
// Script texts read as integers.

#include <cstdint>

namespace Tolk {

// Leading blanks, an optional sign, then decimal figures up to the first other
// character; 0 when there are none or the text is null. Too many figures wrap.
std::int64_t TextToInt64(const char* text);

}  // namespace Tolk
