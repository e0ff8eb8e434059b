#pragma once
// Reads a template held in memory front to back. Nothing is ever read past the end: a
// read copies what is left, and a seek outside the bytes leaves the cursor where it was.

#include <cstddef>
#include <cstdint>

class BufferReader {
 public:
  enum class Origin { Start, Cursor };

  BufferReader(const void* data, std::size_t size);

  // Copies min(count, bytes left) and moves past them; gives the number copied, which
  // the caller compares with what it asked for.
  std::size_t Read(void* destination, std::size_t count);
  // A little-endian number; false, leaving `value`, when fewer bytes are left.
  bool ReadU16(std::uint16_t& value);
  bool ReadU32(std::uint32_t& value);
  // Moves to a position on one of the bytes, from the first to the last; gives the new
  // position, or -1 when it lies outside them (the end, where nothing is left, too) and
  // the cursor stays.
  std::int64_t Seek(std::int64_t offset, Origin origin);

  std::size_t Left() const { return size_ - position_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};
