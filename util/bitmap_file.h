#pragma once
// Decoding the bytes of a BMP file.

#include "platform/win/types.h"

#include <QImage>
#include <QList>
#include <QRgb>

#include <optional>
#include <span>

namespace Gantry::internal {

struct DecodedBitmap {
  QImage picture;
  // The colour table when it holds up to 256 colours; else empty.
  QList<QRgb> palette;
};

// The picture of a BMP file whose information header is 40, 108 or 124 bytes long,
// with 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed or (16 and 32 bits) in bit
// fields. The colour table and the pixels are found by the header's own sizes, not by
// the file header's offset, and must lie within the file. None for anything else.
std::optional<DecodedBitmap> DecodeBitmapFile(std::span<const BYTE> file);

}  // namespace Gantry::internal
