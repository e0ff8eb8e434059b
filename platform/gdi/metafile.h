#pragma once
// Windows metafile bits, as a picture holds them: the standard 18-byte header followed
// by records, each a 32-bit size in 16-bit words, a 16-bit function and its parameters,
// up to the end record. Bits are taken as a metafile only when their header holds
// together, and their records are read through MetaRecordWalker, which never reads
// past them.

#include "platform/win/types.h"

#include <cstddef>
#include <span>

constexpr std::size_t kMetaHeaderSize = 18;
constexpr WORD META_EOF = 0x0000;

// Whether the bits begin with a header of type 1 (memory) or 2 (disk), size 9 words,
// version 0x0100 or 0x0300 and a length in words that lies within the bits.
bool IsMetaFileBits(std::span<const BYTE> bits);

struct MetaRecord {
  WORD function;
  std::span<const BYTE> parameters;  // the record's bytes after its size and function
};

// Walks the records of metafile bits in order; the bits must outlive the walker.
class MetaRecordWalker {
 public:
  explicit MetaRecordWalker(std::span<const BYTE> bits);

  // The next record; false at the end record (not given) or at the end of the length
  // the header gives. Bits that are no metafile, and a record shorter than its own size
  // and function or reaching past that length, end the walk as damaged.
  bool Next(MetaRecord& record);
  bool Damaged() const { return damaged_; }

 private:
  std::span<const BYTE> bits_;  // the header's length, header included
  std::size_t offset_ = kMetaHeaderSize;
  bool damaged_ = false;
};
