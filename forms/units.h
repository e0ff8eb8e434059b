#pragma once
// Page units are tenths of a millimetre (254 per inch); texts are measured in font
// units of 1/2664 inch (72 points x 37). Conversions truncate toward zero.

#include <cstdint>

constexpr std::int64_t kPageUnitsPerInch = 254;
constexpr std::int64_t kFontUnitsPerInch = 2664;
// The building calls' current font size is in points; the document's default size and
// the shapes' font heights are in font units (1/37 point).
constexpr int kPointsToFontUnits = 37;

constexpr std::int64_t ToFontUnits(std::int64_t pageUnits) {
  return pageUnits * kFontUnitsPerInch / kPageUnitsPerInch;
}

constexpr std::int64_t ToPageUnits(std::int64_t fontUnits) {
  return fontUnits * kPageUnitsPerInch / kFontUnitsPerInch;
}
