/*
 * Builds colour lists from palette entries or from a bitmap's colour table. Both routes limit the
 * size to 256 colours before reading, and the bitmap route hands over its palette only after the
 * table has been read whole.
 */
#include "util/palettes.h"

#include "util/bitmap_info.h"

#include <algorithm>
#include <stdexcept>

using namespace Gantry::internal;

QList<QRgb> CreatePaletteFrom(const PALETTEENTRY* entries, int count) {
  constexpr int kLargestPalette = 256;
  if (count < 1 || count > kLargestPalette) return {};
  // The count is tested first, so a null pointer with a count out of range gives an empty palette
  // and no exception.
  if (entries == nullptr) throw std::invalid_argument("CreatePaletteFrom: no entries");
  QList<QRgb> palette;
  palette.reserve(count);
  for (const PALETTEENTRY& entry : std::span(entries, static_cast<std::size_t>(count))) {
    palette.append(qRgb(entry.peRed, entry.peGreen, entry.peBlue));
  }
  return palette;
}

BOOL CreateDIBPalette(std::span<const BYTE> bitmapInfo, int& colourCount, QList<QRgb>& palette) {
  colourCount = 0;
  const std::optional<BITMAPINFOHEADER> header = ReadBitmapInfoHeader(bitmapInfo);
  if (!header) return FALSE;
  constexpr WORD kMostIndexedBits = 8;
  if (header->biBitCount > kMostIndexedBits) return TRUE;

  // The test above keeps this shift at 8 or less, so at most 256.
  const int count = 1 << header->biBitCount;
  // A damaged header may claim more used colours than the pixels can index.
  const std::size_t used =
      header->biClrUsed == 0 ? count : std::min<std::size_t>(header->biClrUsed, count);
  std::optional<QList<QRgb>> colours = ReadColourTable(bitmapInfo, header->biSize, used);
  if (!colours) return FALSE;
  // With 4 bits and 3 used colours, 3 are read and 13 black ones follow, so each pixel value has
  // an entry.
  colours->resize(count, qRgb(0, 0, 0));
  palette = std::move(*colours);
  colourCount = count;
  return TRUE;
}
