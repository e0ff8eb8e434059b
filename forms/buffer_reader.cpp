/*
 * Copies bytes out of a block the caller must keep alive, moving one cursor over it. The number
 * readers check what is left before they move, so a failed one changes neither value nor cursor,
 * and they join single bytes, so the host's byte order does not matter.
 */
#include "forms/buffer_reader.h"

#include <algorithm>
#include <cstring>

BufferReader::BufferReader(const void* data, std::size_t size)
    : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}

std::size_t BufferReader::Read(void* destination, std::size_t count) {
  const std::size_t copied = std::min(count, Left());
  if (copied > 0) std::memcpy(destination, data_ + position_, copied);
  position_ += copied;
  return copied;
}

bool BufferReader::ReadU16(std::uint16_t& value) {
  std::uint8_t bytes[2];
  if (Left() < sizeof bytes) return false;
  Read(bytes, sizeof bytes);
  // Bytes 34 12 read as 0x1234.
  value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

bool BufferReader::ReadU32(std::uint32_t& value) {
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  if (Left() < 4) return false;
  ReadU16(low);
  ReadU16(high);
  value = low | static_cast<std::uint32_t>(high) << 16;
  return true;
}

std::int64_t BufferReader::Seek(std::int64_t offset, Origin origin) {
  const auto base = static_cast<std::int64_t>(origin == Origin::Start ? 0 : position_);
  // Offsets come from 32-bit file fields, so the sum cannot overflow.
  const std::int64_t target = base + offset;
  // With 10 bytes, target 9 is the last allowed; 10 is refused.
  if (target < 0 || target >= static_cast<std::int64_t>(size_)) return -1;
  position_ = static_cast<std::size_t>(target);
  return target;
}
