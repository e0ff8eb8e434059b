// The stored form of a CStr on a file, and the system's error texts as a CStr.
#include "util/str.h"

#include "util/descriptor_io.h"
#include "util/system_error_text.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Gantry {

namespace {

// The text is read in pieces rather than allocated whole up front, so a stored
// length far beyond the file costs no more memory than the file really holds.
constexpr std::size_t kReadPiece = 64 * 1024;

}  // namespace

int CStr::Save(int fileDescriptor) const {
  const std::uint32_t length = block_->length;
  const char header[4] = {static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
                          static_cast<char>((length >> 16) & 0xFF),
                          static_cast<char>((length >> 24) & 0xFF)};
  return internal::WriteAll(fileDescriptor, header, sizeof header) &&
         internal::WriteAll(fileDescriptor, block_->data, length);
}

int CStr::Load(int fileDescriptor) {
  ZeroString();
  unsigned char header[4];
  if (internal::ReadUpTo(fileDescriptor, reinterpret_cast<char*>(header), 4) != 4) return 0;
  const std::uint32_t length = header[0] | (header[1] << 8) | (header[2] << 16) |
                               (std::uint32_t{header[3]} << 24);
  if (length == 0) return 1;
  // No room would be left for the terminator: not a length a string can have.
  if (length == UINT32_MAX) return 0;
  std::string text;
  while (text.size() < length) {
    const std::size_t piece = std::min<std::size_t>(kReadPiece, length - text.size());
    const std::size_t before = text.size();
    text.resize(before + piece);
    const ssize_t got = internal::ReadUpTo(fileDescriptor, text.data() + before, piece);
    if (got != static_cast<ssize_t>(piece)) return 0;
  }
  AppendBytes(text.data(), length, length);
  return 1;
}

CStr CStr::GetLastErrorString(int errorCode) {
  return CStr(internal::SystemErrorText(errorCode).c_str());
}

}  // namespace Gantry
