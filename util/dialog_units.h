#pragma once
// Dialog units and pixels, by the dialog base units (platform/win/dialog_base_units.h).
// Divisions go toward zero.

int UnitsToPixelsX(int units);  // units x horizontal base unit / 4
int UnitsToPixelsY(int units);  // units x vertical base unit / 8
int PixelsToUnitsX(int pixels);  // pixels x 4 / horizontal base unit
int PixelsToUnitsY(int pixels);  // pixels x 8 / vertical base unit
