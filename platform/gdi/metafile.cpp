#include "platform/gdi/metafile.h"

#include <cstring>
#include <vector>

struct MetaFileData {
  std::vector<BYTE> bits;
};

namespace {

constexpr WORD kHeaderWords = 9;
constexpr std::size_t kRecordHeaderBytes = 6;  // size in words, then function

WORD Word(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }
DWORD DoubleWord(const BYTE* at) { return Word(at) | static_cast<DWORD>(Word(at + 2)) << 16; }

// The metafile's length in bytes as its header gives it.
std::size_t DeclaredLength(const BYTE* header) { return std::size_t{DoubleWord(header + 6)} * 2; }

bool IsMetaHeader(std::span<const BYTE> bits) {
  if (bits.size() < kMetaHeaderSize) return false;
  const WORD type = Word(bits.data());
  const WORD version = Word(bits.data() + 4);
  const std::size_t length = DeclaredLength(bits.data());
  return (type == 1 || type == 2) && Word(bits.data() + 2) == kHeaderWords &&
         (version == 0x0100 || version == 0x0300) && length >= kMetaHeaderSize &&
         length <= bits.size();
}

}  // namespace

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  if (data == nullptr || !IsMetaHeader({data, size})) return nullptr;
  return new MetaFileData{{data, data + size}};
}

UINT GetMetaFileBitsEx(HMETAFILE metaFile, UINT size, LPVOID data) {
  if (metaFile == nullptr) return 0;
  const auto length = static_cast<UINT>(metaFile->bits.size());
  if (data == nullptr) return length;
  if (size < length) return 0;
  std::memcpy(data, metaFile->bits.data(), length);
  return length;
}

HMETAFILE CopyMetaFileA(HMETAFILE metaFile, LPCSTR fileName) {
  if (metaFile == nullptr || fileName != nullptr) return nullptr;
  return new MetaFileData{metaFile->bits};
}

BOOL DeleteMetaFile(HMETAFILE metaFile) {
  if (metaFile == nullptr) return FALSE;
  delete metaFile;
  return TRUE;
}

MetaRecordWalker::MetaRecordWalker(HMETAFILE metaFile)
    : bits_(metaFile->bits.data(), DeclaredLength(metaFile->bits.data())),
      offset_(kMetaHeaderSize) {}

bool MetaRecordWalker::Next(MetaRecord& record) {
  if (damaged_ || offset_ >= bits_.size()) return false;
  const std::size_t left = bits_.size() - offset_;
  const BYTE* at = bits_.data() + offset_;
  const std::size_t length = left < kRecordHeaderBytes ? 0 : std::size_t{DoubleWord(at)} * 2;
  if (length < kRecordHeaderBytes || length > left) {
    damaged_ = true;
    return false;
  }
  const WORD function = Word(at + 4);
  if (function == META_EOF) {
    offset_ = bits_.size();
    return false;
  }
  record = {function, bits_.subspan(offset_ + kRecordHeaderBytes, length - kRecordHeaderBytes)};
  offset_ += length;
  return true;
}
