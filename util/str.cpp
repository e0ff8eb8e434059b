#include "util/str.h"

#include "util/format_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace Gantry {

namespace {

// Every empty string points here. Its text lies in read-only memory, so a path
// that wrote through it would fault at once rather than change every empty string:
// each change either leaves early or moves to a block of its own first.
constexpr char kEmptyText[1] = "";
constinit StrData gEmptyBlock{const_cast<char*>(kEmptyText), 0, 0, 0};

// Sizes are 32-bit in the block; a sum that does not fit is refused, never wrapped.
std::uint32_t CheckedSize(std::uint64_t size) {
  if (size > UINT32_MAX) throw std::length_error("CStr: text too long");
  return static_cast<std::uint32_t>(size);
}

}  // namespace

StrData* CStr::AllocStrDataStruct(std::uint32_t size) {
  return new StrData{new char[size], size, 0, 1};
}

void CStr::Release(StrData* block) {
  if (block == nullptr || block == &gEmptyBlock) return;
  if (block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete[] block->data;
    delete block;
  }
}

std::uint32_t CStr::strLength(const char* text) {
  return CheckedSize(std::strlen(text));
}

bool CStr::PointsIntoBlock(const char* text) const {
  const std::less_equal<const char*> notAfter;
  return block_ != &gEmptyBlock && notAfter(block_->data, text) &&
         !notAfter(block_->data + block_->alloc, text);
}

CStr::CStr() : block_(&gEmptyBlock) {}

CStr::CStr(const char* text) : block_(&gEmptyBlock) { ConcatString(text, 0); }

CStr::CStr(const CStr& other) : block_(&gEmptyBlock) {
  if (other.block_->length == 0) return;
  other.block_->refs.fetch_add(1, std::memory_order_relaxed);
  block_ = other.block_;
}

CStr::~CStr() {
  Release(block_);
  block_ = nullptr;
}

CStr& CStr::operator=(const CStr& other) {
  if (this == &other) return *this;
  StrData* shared = &gEmptyBlock;
  if (other.block_->length != 0) {
    // Counted before the old block goes, so sharing one block already is safe.
    other.block_->refs.fetch_add(1, std::memory_order_relaxed);
    shared = other.block_;
  }
  Release(block_);
  block_ = shared;
  return *this;
}

CStr& CStr::operator=(const char* text) {
  // A text inside this string's own block would be cleared before it is read.
  std::string ownText;
  if (text != nullptr && PointsIntoBlock(text)) {
    ownText = text;
    text = ownText.c_str();
  }
  ZeroString();
  ConcatString(text, 0);
  return *this;
}

void CStr::Free() {
  Release(block_);
  block_ = &gEmptyBlock;
}

void CStr::ZeroString() {
  if (block_ == &gEmptyBlock) return;
  if (block_->refs.load(std::memory_order_acquire) > 1) {
    Free();
    return;
  }
  block_->data[0] = '\0';
  block_->length = 0;
}

char CStr::operator[](int position) const {
  if (position < 0 || static_cast<std::uint32_t>(position) > block_->length) {
    throw std::out_of_range("CStr: position outside the text");
  }
  return block_->data[position];
}

void CStr::CopyBeforeWrite() {
  if (block_->refs.load(std::memory_order_acquire) <= 1) return;
  StrData* copy = AllocStrDataStruct(block_->length + 1);
  std::memcpy(copy->data, block_->data, block_->length + 1);
  copy->length = block_->length;
  Release(block_);
  block_ = copy;
}

void CStr::ConcatString(const char* text, std::uint32_t count) {
  if (text == nullptr) return;
  if (count == 0) {
    const std::uint32_t length = strLength(text);
    AppendBytes(text, length, length);
  } else {
    // A counted append stops copying at a zero byte and pads the rest with zeros.
    AppendBytes(text, count, static_cast<std::uint32_t>(strnlen(text, count)));
  }
}

// Appends `count` bytes: the first `copied` from `bytes`, the rest zero.
void CStr::AppendBytes(const char* bytes, std::uint32_t count, std::uint32_t copied) {
  if (count == 0) return;
  CopyBeforeWrite();
  const std::uint32_t needed = CheckedSize(std::uint64_t{block_->length} + count + 1);
  StrData* target = block_;
  if (block_->alloc < needed) {
    target = AllocStrDataStruct(needed);
    std::memcpy(target->data, block_->data, block_->length);
    target->length = block_->length;
  }
  // memmove: the bytes may come from this very string.
  std::memmove(target->data + target->length, bytes, copied);
  std::memset(target->data + target->length + copied, 0, count - copied);
  target->length += count;
  target->data[target->length] = '\0';
  if (target != block_) {
    // Released only now, as `bytes` may point into it.
    Release(block_);
    block_ = target;
  }
}

CStr& CStr::operator+=(const char* text) {
  ConcatString(text, 0);
  return *this;
}

CStr& CStr::operator+=(const CStr& other) {
  ConcatString(other, 0);
  return *this;
}

CStr& CStr::operator+=(char c) {
  AppendBytes(&c, 1, 1);
  return *this;
}

void CStr::Add(const char* text, std::uint32_t count) { ConcatString(text, count); }

void CStr::InsertAt(std::uint32_t position, const char* text) {
  if (text == nullptr) return;
  if (position > block_->length) throw std::out_of_range("CStr: position outside the text");
  const std::uint32_t insertLength = strLength(text);
  if (insertLength == 0) return;
  CopyBeforeWrite();
  std::string ownText;
  if (PointsIntoBlock(text)) {
    ownText = text;
    text = ownText.c_str();
  }
  const std::uint32_t needed = CheckedSize(std::uint64_t{block_->length} + insertLength + 1);
  if (block_->alloc < needed) AllocateSpace(needed);
  char* data = block_->data;
  std::memmove(data + position + insertLength, data + position, block_->length - position);
  data[block_->length + insertLength] = '\0';
  std::memcpy(data + position, text, insertLength);
  block_->length += insertLength;
}

void CStr::RemoveAt(std::uint32_t position, std::uint32_t count) {
  if (std::uint64_t{position} + count > block_->length) {
    throw std::out_of_range("CStr: range outside the text");
  }
  if (count == 0) return;
  CopyBeforeWrite();
  char* data = block_->data;
  std::memmove(data + position, data + position + count, block_->length - position - count + 1);
  block_->length -= count;
}

void CStr::AllocateSpace(std::uint32_t n) {
  CopyBeforeWrite();
  const std::uint32_t target = CheckedSize(std::max(std::uint64_t{n}, std::uint64_t{block_->length}) + 1);
  if (target == block_->alloc) return;
  if (target == 1) {
    Free();
    return;
  }
  StrData* resized = AllocStrDataStruct(target);
  std::memcpy(resized->data, block_->data, block_->length + 1);
  resized->length = block_->length;
  Release(block_);
  block_ = resized;
}

char* CStr::GetBuffer(int n) {
  if (n < 0) throw std::invalid_argument("CStr: negative buffer size");
  AllocateSpace(static_cast<std::uint32_t>(n));
  return block_->data;
}

void CStr::ReleaseBuffer(int n) {
  CopyBeforeWrite();
  if (block_ == &gEmptyBlock) {
    if (n > 0) throw std::out_of_range("CStr: length beyond the buffer");
    return;
  }
  if (n == -1) {
    // A caller that wrote over every zero is cut at the buffer's end, never read past it.
    const std::size_t length = strnlen(block_->data, block_->alloc);
    block_->length = static_cast<std::uint32_t>(length < block_->alloc ? length : block_->alloc - 1);
    block_->data[block_->length] = '\0';
    return;
  }
  if (n < 0 || static_cast<std::uint32_t>(n) >= block_->alloc) {
    throw std::out_of_range("CStr: length beyond the buffer");
  }
  block_->length = static_cast<std::uint32_t>(n);
}

void CStr::Format(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  // Formatted before the string is cleared: the arguments may be its own text.
  std::string text;
  const bool formatted = internal::FormatText(format, arguments, text);
  va_end(arguments);
  if (!formatted) throw std::invalid_argument("CStr: text cannot be formatted");
  ZeroString();
  ConcatString(text.c_str(), 0);
}

}  // namespace Gantry
