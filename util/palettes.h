#pragma once
// Palettes: colour tables of up to 256 opaque colours, as an indexed QImage holds.

#include "platform/win/colors.h"
#include "platform/win/types.h"

#include <QList>
#include <QRgb>

#include <span>

// A palette of the first `count` entries; empty when the count is not 1 to 256.
QList<QRgb> CreatePaletteFrom(const PALETTEENTRY* entries, int count);

// The palette of bitmap information (see bitmap_info.h). Above 8 bits per pixel the
// colour count is 0 and the palette is left alone. Otherwise the count is 2 to the
// bit count, and the palette receives the bitmap's used colours (all of them when the
// used count is 0; never more than the count) with the rest black. Gives 1; 0 with a
// count of 0 when the header or the used colours lie past the information's end.
BOOL CreateDIBPalette(std::span<const BYTE> bitmapInfo, int& colourCount, QList<QRgb>& palette);
