#pragma once
// Metafile bits made by hand for tests: records of function and parameter words under
// a header whose fields a test may spoil.

#include "platform/gdi/metafile.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace metafile_bits {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes& bytes, unsigned value) {
  bytes.push_back(static_cast<BYTE>(value));
  bytes.push_back(static_cast<BYTE>(value >> 8));
}
inline void PutDoubleWord(Bytes& bytes, std::uint32_t value) {
  PutWord(bytes, value & 0xFFFF);
  PutWord(bytes, value >> 16);
}

// A record of the given function and parameter words.
inline Bytes Record(unsigned function, std::initializer_list<unsigned> parameters) {
  Bytes record;
  PutDoubleWord(record, static_cast<std::uint32_t>(3 + parameters.size()));
  PutWord(record, function);
  for (unsigned word : parameters) PutWord(record, word);
  return record;
}

// A header of the given fields before `records`; a length of ~0 is the true one.
inline Bytes MetaFile(const Bytes& records, unsigned type = 1, unsigned headerWords = 9,
                      unsigned version = 0x0300, std::uint32_t lengthWords = ~0u,
                      unsigned objects = 0) {
  Bytes bits;
  PutWord(bits, type);
  PutWord(bits, headerWords);
  PutWord(bits, version);
  PutDoubleWord(bits, lengthWords != ~0u ? lengthWords
                                         : static_cast<std::uint32_t>(9 + records.size() / 2));
  PutWord(bits, objects);
  PutDoubleWord(bits, 3);
  PutWord(bits, 0);
  bits.insert(bits.end(), records.begin(), records.end());
  return bits;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline const Bytes kEnd = Record(META_EOF, {});

}  // namespace metafile_bits
