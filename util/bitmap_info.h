#pragma once
// The BMP format's information header and colour table, read from the file's
// little-endian bytes. Bitmap information, as CreateDIBPalette takes it, is the
// information header followed by its colour table, as a BMP file holds them after its
// 14-byte file header.

#include "platform/win/types.h"

#include <QList>
#include <QRgb>

#include <cstddef>
#include <optional>
#include <span>

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative for rows stored top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

namespace Gantry::internal {

constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
constexpr std::size_t kColourEntrySize = 4;

// The header at the start of `info`; none when the bytes hold fewer than 40 or than
// the header's own size says.
std::optional<BITMAPINFOHEADER> ReadBitmapInfoHeader(std::span<const BYTE> info);

// `count` colour-table entries (blue, green, red, unused) from `offset` of `info`, as
// opaque colours; none when they would run past its end.
std::optional<QList<QRgb>> ReadColourTable(std::span<const BYTE> info, std::size_t offset,
                                           std::size_t count);

}  // namespace Gantry::internal
