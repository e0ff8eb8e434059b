#include "forms/text_pool.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace {

// A free block's size is stored negated in 16 bits.
constexpr int kLargestFreeBlock = 32768;

}  // namespace

int CTextPool::BlockSize(std::size_t start) const {
  std::int16_t size;
  std::memcpy(&size, &bytes_[start], sizeof size);
  return size;
}

void CTextPool::SetBlockSize(std::size_t start, int size) {
  const auto stored = static_cast<std::int16_t>(size);
  std::memcpy(&bytes_[start], &stored, sizeof stored);
}

std::uint16_t CTextPool::AddText(std::string_view text) {
  const std::size_t need = text.size() + 3;  // size, characters, NUL
  if (need > kLargestBlock) return 0;

  bool firstExamined = false;
  std::size_t start = searchStart_ != 0 ? FindFreeBlock(need, firstExamined) : kNone;
  if (start != kNone) {
    const std::size_t freeSize = -BlockSize(start);
    if (freeSize != need) SetBlockSize(start + need, -static_cast<int>(freeSize - need));
    if (firstExamined) searchStart_ = start + need + 2;
  } else {
    start = Grow(need);
    if (start == kNone) return 0;
    searchStart_ = start + need + 2;
  }
  SetBlockSize(start, static_cast<int>(need));
  std::memcpy(&bytes_[start + 2], text.data(), text.size());
  bytes_[start + need - 1] = 0;
  return static_cast<std::uint16_t>(start + 2);
}

std::size_t CTextPool::FindFreeBlock(std::size_t need, bool& firstExamined) const {
  firstExamined = true;
  for (std::size_t start = searchStart_ - 2; start + 2 <= bytes_.size();) {
    const int size = BlockSize(start);
    const std::size_t span = size < 0 ? -size : size;
    // A pool read from a file may be damaged: stop there and grow instead.
    if (span < 2 || start + span > bytes_.size()) return kNone;
    // A block 1 to 4 bytes larger would leave a sliver too small to be useful.
    if (size < 0 && (span == need || span > need + 4)) return start;
    firstExamined = false;
    start += span;
  }
  return kNone;
}

std::size_t CTextPool::Grow(std::size_t need) {
  const std::size_t oldEnd = bytes_.size();
  const std::size_t room = oldEnd < kLargestPool ? kLargestPool - oldEnd : 0;
  // Near the limit take what is left, as long as the text fits.
  std::size_t growth = std::min(std::max(kGrowth, need + 2), room);
  if (growth < need) return kNone;
  if (growth - need == 1) growth = need;  // one byte cannot hold a block
  try {
    bytes_.resize(oldEnd + growth);
  } catch (const std::bad_alloc&) {
    return kNone;  // no memory: the text is not stored, like a full pool
  }
  // The new block goes at the old end; what follows it is one free block, since
  // it never exceeds the 20,480-byte growth step.
  const std::size_t rest = growth - need;
  static_assert(kGrowth <= kLargestFreeBlock);
  if (rest > 0) SetBlockSize(oldEnd + need, -static_cast<int>(rest));
  return oldEnd;
}

void CTextPool::FreeText(std::uint16_t offset) {
  if (offset < 2 || offset >= bytes_.size()) return;
  const std::size_t start = offset - 2;
  const int size = BlockSize(start);
  if (size < 2 || start + size > bytes_.size()) return;

  if (offset < searchStart_) {
    freedBelow_ = true;
    searchStart_ = offset;
  }
  int merged = -size;
  const std::size_t next = start + size;
  if (next + 2 <= bytes_.size()) {
    const int nextSize = BlockSize(next);
    if (nextSize < 0 && next - nextSize <= bytes_.size() &&
        merged + nextSize >= -kLargestFreeBlock) {
      merged += nextSize;
    }
  }
  SetBlockSize(start, merged);
}

void CTextPool::Replace(std::uint16_t& offset, const char* text) {
  const std::string copy = text ? text : "";  // may point into this pool
  FreeText(offset);
  offset = copy.empty() ? 0 : AddText(copy);
}

const char* CTextPool::GetText(std::uint16_t offset) const {
  if (offset < 2 || offset >= bytes_.size()) return "";
  const void* end = std::memchr(&bytes_[offset], 0, bytes_.size() - offset);
  if (end == nullptr) return "";
  return reinterpret_cast<const char*>(&bytes_[offset]);
}

void CTextPool::CopyOver(std::uint16_t offset, std::string_view text) {
  if (std::strlen(GetText(offset)) != text.size() || text.empty()) return;
  std::memcpy(&bytes_[offset], text.data(), text.size());
}

void CTextPool::Empty() {
  std::vector<std::uint8_t>().swap(bytes_);
  searchStart_ = 0;
  freedBelow_ = false;
}

void CTextPool::CutToUsedLength() {
  std::size_t usedEnd = 0;
  for (std::size_t start = 0; start + 2 <= bytes_.size();) {
    const int size = BlockSize(start);
    const std::size_t span = size < 0 ? -size : size;
    if (span < 2 || start + span > bytes_.size()) return;  // damaged: leave it whole
    start += span;
    if (size > 0) usedEnd = start;
  }
  bytes_.resize(usedEnd);
  bytes_.shrink_to_fit();
  searchStart_ = std::min(searchStart_, usedEnd + 2);
}

void CTextPool::SetData(const std::uint8_t* data, std::size_t length) {
  bytes_.assign(data, data + length);
  searchStart_ = 0;
  freedBelow_ = false;
}
