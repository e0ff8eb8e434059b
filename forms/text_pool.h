#pragma once
// CTextPool, the byte heap that holds one page's texts. Blocks lie end to end,
// each opening with a signed 16-bit size that counts its own two bytes: positive
// for a used block holding a NUL-terminated text, negative for a free block.
// A text is named by the offset of its first character; 0 names no text. The
// bytes are written to the template file as they are, so the layout is fixed.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CTextPool {
 public:
  // Offsets and the stored length are 16 bits wide.
  static constexpr std::size_t kLargestPool = 65535;
  static constexpr std::size_t kLargestBlock = 32767;
  static constexpr std::size_t kGrowth = 20480;

  // Stores `text` and returns its offset, or 0 when the pool has no room for it.
  std::uint16_t AddText(std::string_view text);
  // Frees the block of the text at `offset`; an offset naming no used block frees nothing.
  void FreeText(std::uint16_t offset);
  // The text at `offset`: the empty text for 0 or for an offset that names no text.
  const char* GetText(std::uint16_t offset) const;
  // Frees the text at `offset` and stores `text` in its place; a null or empty
  // text, or one that finds no room, leaves offset 0.
  void Replace(std::uint16_t& offset, const char* text);
  // Copies `text` over the one at `offset`, which must be of the same length.
  void CopyOver(std::uint16_t offset, std::string_view text);

  // Drops every block.
  void Empty();
  // Drops the free space after the last used block.
  void CutToUsedLength();

  // The pool as the file holds it.
  const std::uint8_t* GetData() const { return bytes_.data(); }
  std::size_t GetLength() const { return bytes_.size(); }
  // Takes the bytes of a pool read from a file; they are only trusted as far as
  // each read checks them.
  void SetData(const std::uint8_t* data, std::size_t length);

  bool IsFreedBelow() const { return freedBelow_; }
  std::size_t GetSearchStart() const { return searchStart_; }

 private:
  int BlockSize(std::size_t start) const;
  void SetBlockSize(std::size_t start, int size);
  // The start of a free block of exactly `need` bytes or of more than need + 4,
  // walking from the search start; kNone when there is none.
  std::size_t FindFreeBlock(std::size_t need, bool& firstExamined) const;
  // Grows the pool for a block of `need` bytes and returns where it goes, or kNone.
  std::size_t Grow(std::size_t need);

  static constexpr std::size_t kNone = ~std::size_t{0};

  bool freedBelow_ = false;
  std::vector<std::uint8_t> bytes_;
  // Offset of the first block that may be free, plus 2; 0 before the first search.
  std::size_t searchStart_ = 0;
};
