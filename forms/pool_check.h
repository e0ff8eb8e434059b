#pragma once
// Checking a text pool read from a file before the form uses it: its blocks must lie end
// to end up to exactly its length, none of size 0 (the allocator would never move past
// it), every used block holding the NUL that ends its text; and every offset a page or
// shape keeps must name the text of a used block.

#include <cstddef>
#include <cstdint>
#include <vector>

class PoolCheck {
 public:
  // False when the bytes are no sound pool.
  bool Check(const std::uint8_t* data, std::size_t length);
  // Whether `offset` is the first character of a used block's text (0 names no text and
  // is always sound). Only after a successful Check.
  bool IsSoundOffset(std::uint16_t offset) const;

 private:
  std::vector<bool> texts_;  // indexed by offset
};
