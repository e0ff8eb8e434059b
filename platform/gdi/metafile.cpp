/*
 * Decodes metafile bits without copying them. IsMetaFileBits tests the header, the walker's
 * constructor then cuts the bits to the header's length, and every call of Next moves one offset
 * past one record.
 */
#include "platform/gdi/metafile.h"

namespace {

constexpr WORD kHeaderWords = 9;
constexpr std::size_t kRecordHeadBytes = 6;  // size in words, then function

// Built low byte first, so neither alignment nor the machine's byte order matters.
WORD Word(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }
DWORD DoubleWord(const BYTE* at) { return Word(at) | static_cast<DWORD>(Word(at + 2)) << 16; }

// The metafile's length in bytes as its header gives it.
std::size_t DeclaredLength(const BYTE* header) { return std::size_t{DoubleWord(header + 6)} * 2; }

}  // namespace

bool IsMetaFileBits(std::span<const BYTE> bits) {
  if (bits.size() < kMetaHeaderSize) return false;
  const WORD type = Word(bits.data());
  const WORD version = Word(bits.data() + 4);
  const std::size_t length = DeclaredLength(bits.data());
  return (type == 1 || type == 2) && Word(bits.data() + 2) == kHeaderWords &&
         (version == 0x0100 || version == 0x0300) && length >= kMetaHeaderSize &&
         length <= bits.size();
}

MetaRecordWalker::MetaRecordWalker(std::span<const BYTE> bits) {
  if (IsMetaFileBits(bits)) {
    bits_ = bits.first(DeclaredLength(bits.data()));
  } else {
    damaged_ = true;
  }
}

bool MetaRecordWalker::Next(MetaRecord& record) {
  if (damaged_ || offset_ >= bits_.size()) return false;
  const std::size_t left = bits_.size() - offset_;
  const BYTE* at = bits_.data() + offset_;
  // A size of 5 words gives 10 bytes, 4 of them parameters. With fewer than 6 bytes left the size
  // is not read, and 0 fails the next test.
  const std::size_t length = left < kRecordHeadBytes ? 0 : std::size_t{DoubleWord(at)} * 2;
  // A size of 0 would otherwise leave the offset standing still.
  if (length < kRecordHeadBytes || length > left) {
    damaged_ = true;
    return false;
  }
  const WORD function = Word(at + 4);
  if (function == META_EOF) {
    // Makes later calls return false too, without marking damage.
    offset_ = bits_.size();
    return false;
  }
  record = {function, bits_.subspan(offset_ + kRecordHeadBytes, length - kRecordHeadBytes)};
  offset_ += length;
  return true;
}
