#include "util/bitmap_file.h"

#include "util/bitmap_info.h"

#include <QByteArray>

#include <cstdint>

namespace Gantry::internal {

namespace {

// In the file header.
constexpr std::size_t kFileSizeAt = 2;
constexpr std::size_t kBitsOffsetAt = 10;
constexpr DWORD kV4HeaderSize = 108;
constexpr DWORD kV5HeaderSize = 124;
constexpr std::size_t kLargestPalette = 256;

bool KnownHeaderSize(DWORD size) {
  return size == kBitmapInfoHeaderSize || size == kV4HeaderSize || size == kV5HeaderSize;
}

bool KnownPixelFormat(const BITMAPINFOHEADER& header) {
  switch (header.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return header.biCompression == BI_RGB;
    case 16:
    case 32:
      return header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS;
    default:
      return false;
  }
}

// Entries in the colour table: the used count, or for indexed pixels all they can
// index when it is 0; none when indexed pixels claim more colours than that.
std::optional<std::size_t> ColourCount(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > 8) return header.biClrUsed;
  const std::size_t indexable = std::size_t{1} << header.biBitCount;
  if (header.biClrUsed > indexable) return std::nullopt;
  return header.biClrUsed == 0 ? indexable : header.biClrUsed;
}

// Bytes of the pixels: rows padded to 4 bytes; none when more than `room`.
std::optional<std::size_t> PixelBytes(const BITMAPINFOHEADER& header, std::size_t room) {
  if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) {
    return std::nullopt;
  }
  const std::uint64_t rowBits = std::uint64_t(header.biWidth) * header.biBitCount;
  const std::uint64_t rowBytes = (rowBits + 31) / 32 * 4;
  const std::uint64_t rows = header.biHeight < 0 ? -std::int64_t{header.biHeight}
                                                 : std::int64_t{header.biHeight};
  if (rowBytes > room || rows > room / rowBytes) return std::nullopt;
  return static_cast<std::size_t>(rowBytes * rows);
}

void PutDword(QByteArray& bytes, std::size_t at, DWORD value) {
  for (std::size_t byte = 0; byte < 4; ++byte) {
    bytes[static_cast<qsizetype>(at + byte)] = static_cast<char>(value >> (8 * byte));
  }
}

}  // namespace

std::optional<DecodedBitmap> DecodeBitmapFile(std::span<const BYTE> file) {
  if (file.size() < kBitmapFileHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::span<const BYTE> info = file.subspan(kBitmapFileHeaderSize);
  const std::optional<BITMAPINFOHEADER> header = ReadBitmapInfoHeader(info);
  if (!header || !KnownHeaderSize(header->biSize) || !KnownPixelFormat(*header)) {
    return std::nullopt;
  }
  const std::optional<std::size_t> colourCount = ColourCount(*header);
  if (!colourCount) return std::nullopt;
  const std::optional<QList<QRgb>> colours = ReadColourTable(info, header->biSize, *colourCount);
  if (!colours) return std::nullopt;

  // Longer headers hold the bit-field masks; after a short one they come as three
  // more entries.
  const bool masksFollow =
      header->biCompression == BI_BITFIELDS && header->biSize == kBitmapInfoHeaderSize;
  const std::size_t bitsOffset =
      header->biSize + (*colourCount + (masksFollow ? 3 : 0)) * kColourEntrySize;
  if (bitsOffset > info.size()) return std::nullopt;
  const std::optional<std::size_t> pixelBytes = PixelBytes(*header, info.size() - bitsOffset);
  if (!pixelBytes) return std::nullopt;

  // The reader finds the pixels by the file header's offset: give it the one found
  // here, and only the bytes that were checked.
  const std::size_t fileBytes = kBitmapFileHeaderSize + bitsOffset + *pixelBytes;
  QByteArray checked(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(fileBytes));
  PutDword(checked, kFileSizeAt, static_cast<DWORD>(fileBytes));
  PutDword(checked, kBitsOffsetAt, static_cast<DWORD>(kBitmapFileHeaderSize + bitsOffset));

  DecodedBitmap bitmap;
  if (!bitmap.picture.loadFromData(checked, "BMP")) return std::nullopt;
  if (colours->size() <= static_cast<qsizetype>(kLargestPalette)) bitmap.palette = *colours;
  return bitmap;
}

}  // namespace Gantry::internal
