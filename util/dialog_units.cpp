#include "util/dialog_units.h"

#include "platform/win/dialog_base_units.h"

#include <cstdint>

namespace {

constexpr int kUnitsAcross = 4;  // dialog units in a horizontal base unit
constexpr int kUnitsDown = 8;    // and in a vertical one

int HorizontalBase() { return LOWORD(static_cast<DWORD>(GetDialogBaseUnits())); }
int VerticalBase() { return HIWORD(static_cast<DWORD>(GetDialogBaseUnits())); }

// Products are taken in 64 bits so that no value overflows on the way.
int Scale(int value, int multiplier, int divisor) {
  return static_cast<int>(std::int64_t{value} * multiplier / divisor);
}

}  // namespace

int UnitsToPixelsX(int units) { return Scale(units, HorizontalBase(), kUnitsAcross); }
int UnitsToPixelsY(int units) { return Scale(units, VerticalBase(), kUnitsDown); }
int PixelsToUnitsX(int pixels) { return Scale(pixels, kUnitsAcross, HorizontalBase()); }
int PixelsToUnitsY(int pixels) { return Scale(pixels, kUnitsDown, VerticalBase()); }
