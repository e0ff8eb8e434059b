/*
 * Puts the header's fields and the palette together byte by byte, so the result depends neither on
 * the machine's byte order nor on alignment. The two small readers check no bounds; the public
 * functions compare sizes before calling them or indexing.
 */
#include "util/bitmap_info.h"

namespace Gantry::internal {

namespace {

DWORD ReadDword(std::span<const BYTE> bytes, std::size_t at) {
  // Widened before shifting: a byte of 128 or more shifted by 24 would not fit a signed int.
  return DWORD{bytes[at]} | DWORD{bytes[at + 1]} << 8 | DWORD{bytes[at + 2]} << 16 |
         DWORD{bytes[at + 3]} << 24;
}

WORD ReadWord(std::span<const BYTE> bytes, std::size_t at) {
  return static_cast<WORD>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::optional<BITMAPINFOHEADER> ReadBitmapInfoHeader(std::span<const BYTE> info) {
  if (info.size() < kBitmapInfoHeaderSize) return std::nullopt;
  BITMAPINFOHEADER header;
  header.biSize = ReadDword(info, 0);
  // A header claiming 124 bytes needs all 124 present, though only the first 40 are read.
  if (header.biSize < kBitmapInfoHeaderSize || header.biSize > info.size()) return std::nullopt;
  header.biWidth = static_cast<LONG>(ReadDword(info, 4));
  header.biHeight = static_cast<LONG>(ReadDword(info, 8));
  header.biPlanes = ReadWord(info, 12);
  header.biBitCount = ReadWord(info, 14);
  header.biCompression = ReadDword(info, 16);
  header.biSizeImage = ReadDword(info, 20);
  header.biXPelsPerMeter = static_cast<LONG>(ReadDword(info, 24));
  header.biYPelsPerMeter = static_cast<LONG>(ReadDword(info, 28));
  header.biClrUsed = ReadDword(info, 32);
  header.biClrImportant = ReadDword(info, 36);
  return header;
}

std::optional<QList<QRgb>> ReadColourTable(std::span<const BYTE> info, std::size_t offset,
                                           std::size_t count) {
  // Dividing avoids overflow from a huge count. With 52 bytes and offset 40, 3 entries fit and 4
  // are refused.
  if (offset > info.size() || count > (info.size() - offset) / kColourEntrySize) {
    return std::nullopt;
  }
  QList<QRgb> colours;
  colours.reserve(static_cast<qsizetype>(count));
  for (std::size_t entry = offset; colours.size() < static_cast<qsizetype>(count);
       entry += kColourEntrySize) {
    colours.append(qRgb(info[entry + 2], info[entry + 1], info[entry]));
  }
  return colours;
}

}  // namespace Gantry::internal
