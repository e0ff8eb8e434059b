#pragma once
// Windows metafiles held in memory: the standard 18-byte header followed by records,
// each a 32-bit size in 16-bit words, a 16-bit function and its parameters, up to the
// end record. A metafile is made only from bits whose header holds together; its
// records are read through MetaRecordWalker, which never reads past the bits.

#include "platform/win/types.h"

#include <memory>
#include <span>

struct MetaFileData;
using HMETAFILE = MetaFileData*;

constexpr UINT kMetaHeaderSize = 18;
constexpr WORD META_EOF = 0x0000;

// A metafile holding a copy of the bits, or null when they do not begin with a header
// of type 1 (memory) or 2 (disk), size 9 words, version 0x0100 or 0x0300 and a length
// in words that lies within the bits.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
// With a null buffer, the number of bytes of bits; otherwise copies them when `size`
// holds them all and gives their number, else 0.
UINT GetMetaFileBitsEx(HMETAFILE metaFile, UINT size, LPVOID data);
// A metafile of its own holding the same bits. Only memory copies exist here: a file
// name other than null gives null.
HMETAFILE CopyMetaFileA(HMETAFILE metaFile, LPCSTR fileName);
BOOL DeleteMetaFile(HMETAFILE metaFile);

struct MetaFileDeleter {
  void operator()(HMETAFILE metaFile) const { DeleteMetaFile(metaFile); }
};
using MetaFilePtr = std::unique_ptr<MetaFileData, MetaFileDeleter>;

struct MetaRecord {
  WORD function;
  std::span<const BYTE> parameters;  // the record's bytes after its size and function
};

// Walks the records of a metafile in order. The metafile must outlive the walker.
class MetaRecordWalker {
 public:
  explicit MetaRecordWalker(HMETAFILE metaFile);

  // The next record; false at the end record (not given), at the end of the metafile's
  // length, or at a record shorter than its own size and function or reaching past
  // that length, which makes the walk damaged.
  bool Next(MetaRecord& record);
  bool Damaged() const { return damaged_; }

 private:
  std::span<const BYTE> bits_;  // the metafile's length, header included
  std::size_t offset_;
  bool damaged_ = false;
};
