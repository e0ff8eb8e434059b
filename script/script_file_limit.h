#pragma once
// The largest file a script is made of or reads: far beyond any script or the data it
// reads. The script itself, its includes and the files it loads are read only from
// regular files under it, so that a device is not read without end, a FIFO does not
// hold the run, and a huge file fails at once instead of exhausting the memory.

#include <cstddef>

namespace Tolk {

inline constexpr std::size_t kMaxScriptFileBytes = 16 * 1024 * 1024;

}  // namespace Tolk
