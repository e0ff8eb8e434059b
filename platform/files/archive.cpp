/*
 * Encodes and decodes counts, texts and little-endian integers over one in-memory string. Reads go
 * through Read and writes through Write, which hold the mode and bounds checks. Loading moves
 * position_ through contents_; storing only appends. Values carry no type tags, so a loader must
 * read them in the order they were written.
 */
#include "platform/files/archive.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The 16-bit length that marks a text of other characters than single bytes; nothing
// here writes it, so a file that holds it is not ours.
constexpr std::uint16_t kWideTextMark = 0xFFFE;

}  // namespace

CArchive::CArchive(std::string fileName, std::string contents)
    : mode_(load), fileName_(std::move(fileName)), contents_(std::move(contents)) {}

CArchive::CArchive(std::string fileName) : mode_(store), fileName_(std::move(fileName)) {}

void CArchive::Fail(int cause, const std::string& detail) const {
  throw CArchiveException(cause, fileName_, detail);
}

void CArchive::RequireLoading() const {
  if (!IsLoading()) throw std::logic_error("reading from an archive that stores");
}

void CArchive::RequireStoring() const {
  if (!IsStoring()) throw std::logic_error("writing to an archive that loads");
}

std::string_view CArchive::Read(std::size_t count) {
  RequireLoading();
  if (count > BytesLeft()) Fail(CArchiveException::endOfFile, {});
  // The view points into contents_, so it is valid only while the archive lives.
  const std::string_view bytes = std::string_view(contents_).substr(position_, count);
  position_ += count;
  return bytes;
}

std::uint8_t CArchive::ReadByte() { return static_cast<std::uint8_t>(Read(1)[0]); }

std::uint16_t CArchive::ReadWord() {
  const std::string_view bytes = Read(2);
  // Each char becomes an unsigned byte first, or one above 0x7F could be sign-extended over the
  // other half. Bytes 34 12 give 0x1234.
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                    static_cast<std::uint8_t>(bytes[1]) << 8);
}

std::uint32_t CArchive::ReadDword() {
  // Two statements fix the order of the reads; operands of one expression could be evaluated
  // either way round.
  const std::uint32_t low = ReadWord();
  const std::uint32_t high = ReadWord();
  return low | high << 16;
}

std::uint32_t CArchive::ReadCount(std::size_t minimumItemBytes) {
  std::uint32_t count = ReadWord();
  if (count == 0xFFFF) count = ReadDword();
  // Division cannot overflow as a product could: with 10 bytes left and items of 4, a count of 3
  // is refused because 10 / 4 is 2.
  if (count > BytesLeft() / minimumItemBytes) {
    Fail(CArchiveException::endOfFile, "It counts more items than it holds.");
  }
  return count;
}

std::string CArchive::ReadString() {
  std::uint32_t length = ReadByte();
  if (length == 0xFF) {
    length = ReadWord();
    if (length == kWideTextMark)
      Fail(CArchiveException::genericException, "A text is not single-byte.");
    if (length == 0xFFFF) length = ReadDword();
  }
  return std::string(Read(length));
}

void CArchive::Write(std::string_view bytes) {
  RequireStoring();
  contents_.append(bytes);
}

void CArchive::WriteByte(std::uint8_t value) {
  Write(std::string_view(reinterpret_cast<const char*>(&value), 1));
}

void CArchive::WriteWord(std::uint16_t value) {
  WriteByte(static_cast<std::uint8_t>(value));
  WriteByte(static_cast<std::uint8_t>(value >> 8));
}

void CArchive::WriteDword(std::uint32_t value) {
  WriteWord(static_cast<std::uint16_t>(value));
  WriteWord(static_cast<std::uint16_t>(value >> 16));
}

void CArchive::WriteCount(std::uint32_t count) {
  if (count < 0xFFFF) {
    WriteWord(static_cast<std::uint16_t>(count));
  } else {
    WriteWord(0xFFFF);
    WriteDword(count);
  }
}

void CArchive::WriteString(std::string_view text) {
  // Checked before the prefix goes out, so a refused text leaves nothing written.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a text too long for an archive");
  }
  const auto length = static_cast<std::uint32_t>(text.size());
  if (length < 0xFF) {
    WriteByte(static_cast<std::uint8_t>(length));
  } else {
    WriteByte(0xFF);
    // A length of 0xFFFE takes the long form, because as a 16-bit length it would read back as the
    // mark: FF, FF FF, FE FF 00 00.
    if (length < kWideTextMark) {
      WriteWord(static_cast<std::uint16_t>(length));
    } else {
      WriteWord(0xFFFF);
      WriteDword(length);
    }
  }
  Write(text);
}
