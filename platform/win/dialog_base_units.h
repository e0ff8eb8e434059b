#pragma once
// The dialog base units, by which dialog units become pixels.

#include "platform/win/types.h"

// The horizontal base unit in the low word: the average width of the application
// font's letters A-Z and a-z, rounded; the vertical one in the high word: the font's
// height. Both are at least 1.
LONG GetDialogBaseUnits();
