/*
 * Walks a text pool block by block and marks where each used block's text starts, so that an
 * offset is checked by one lookup.
 */
#include "forms/pool_check.h"

#include <cstring>

bool PoolCheck::Check(const std::uint8_t* data, std::size_t length) {
  texts_.assign(length + 1, false);
  std::size_t start = 0;
  while (start < length) {
    if (length - start < 2) return false;
    const auto size = static_cast<std::int16_t>(data[start] | data[start + 1] << 8);
    // A negative size marks an unused block of that many bytes: F8 FF reads as -8, so 8 bytes are
    // stepped over.
    const std::size_t bytes = size < 0 ? std::size_t(-int{size}) : std::size_t(size);
    // A block counts its own two size bytes.
    if (bytes < 2 || bytes > length - start) return false;
    if (size > 0) {
      const std::uint8_t* text = data + start + 2;
      if (std::memchr(text, 0, bytes - 2) == nullptr) return false;
      texts_[start + 2] = true;
    }
    start += bytes;
  }
  return true;
}

bool PoolCheck::IsSoundOffset(std::uint16_t offset) const {
  return offset == 0 || (offset < texts_.size() && texts_[offset]);
}
