#pragma once
// BMP files built byte by byte for the bitmap tests, so that every header field and
// every size can be set right or wrong.

#include "util/bitmap_info.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

struct BmpPicture {
  WORD bits = 8;
  // Pixel values from the top row down: colour indices up to 8 bits, the packed value
  // for 16 and 32 bits, 0xRRGGBB for 24.
  std::vector<std::vector<DWORD>> rows{};
  std::vector<QRgb> colours{};  // the colour table as written
  DWORD usedColours = 0;
  DWORD compression = BI_RGB;
  std::array<DWORD, 3> masks{};  // red, green, blue, for bit fields
  DWORD headerSize = 40;         // 108: the masks are in the header
  bool topDown = false;
};

inline void PutBytes(std::vector<BYTE>& file, std::uint64_t value, int count) {
  for (int byte = 0; byte < count; ++byte) file.push_back(static_cast<BYTE>(value >> (8 * byte)));
}

inline std::vector<BYTE> PackRow(const BmpPicture& picture, const std::vector<DWORD>& row) {
  std::vector<BYTE> bytes;
  if (picture.bits <= 8) {
    const int perByte = 8 / picture.bits;
    for (std::size_t x = 0; x < row.size(); ++x) {
      if (x % perByte == 0) bytes.push_back(0);
      const int shift = 8 - picture.bits * static_cast<int>(x % perByte + 1);
      bytes.back() = static_cast<BYTE>(bytes.back() | row[x] << shift);
    }
  } else {
    for (DWORD value : row) PutBytes(bytes, value, picture.bits / 8);
  }
  while (bytes.size() % 4 != 0) bytes.push_back(0);
  return bytes;
}

inline std::vector<BYTE> BuildBmp(const BmpPicture& picture) {
  const bool masksAfterHeader = picture.compression == BI_BITFIELDS && picture.headerSize == 40;
  const std::size_t bitsOffset =
      14 + picture.headerSize + 4 * (picture.colours.size() + (masksAfterHeader ? 3 : 0));
  std::vector<BYTE> pixels;
  const auto height = static_cast<LONG>(picture.rows.size());
  for (LONG y = 0; y < height; ++y) {
    const auto& row = picture.rows[static_cast<std::size_t>(picture.topDown ? y : height - 1 - y)];
    const std::vector<BYTE> packed = PackRow(picture, row);
    pixels.insert(pixels.end(), packed.begin(), packed.end());
  }

  std::vector<BYTE> file = {'B', 'M'};
  PutBytes(file, bitsOffset + pixels.size(), 4);
  PutBytes(file, 0, 4);
  PutBytes(file, bitsOffset, 4);
  PutBytes(file, picture.headerSize, 4);
  PutBytes(file, picture.rows.empty() ? 0 : picture.rows[0].size(), 4);
  PutBytes(file, static_cast<DWORD>(picture.topDown ? -height : height), 4);
  PutBytes(file, 1, 2);
  PutBytes(file, picture.bits, 2);
  PutBytes(file, picture.compression, 4);
  PutBytes(file, pixels.size(), 4);
  PutBytes(file, 2835, 4);
  PutBytes(file, 2835, 4);
  PutBytes(file, picture.usedColours, 4);
  PutBytes(file, 0, 4);
  if (picture.headerSize > 40) {
    for (DWORD mask : picture.masks) PutBytes(file, mask, 4);
    file.resize(14 + picture.headerSize, 0);  // no alpha mask, colour space and the rest 0
  }
  for (QRgb colour : picture.colours) {
    file.insert(file.end(), {static_cast<BYTE>(qBlue(colour)), static_cast<BYTE>(qGreen(colour)),
                             static_cast<BYTE>(qRed(colour)), 0});
  }
  if (masksAfterHeader) {
    for (DWORD mask : picture.masks) PutBytes(file, mask, 4);
  }
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}
