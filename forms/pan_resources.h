#pragma once
// The panning window's bitmaps and cursors, resources of the library (quiltro_strings.h
// gives its module).

#include "platform/win/types.h"

constexpr UINT kPanBitmapVertical = 140;
constexpr UINT kPanBitmapHorizontal = 141;
constexpr UINT kPanBitmapBoth = 142;
// Cursors 129 to 139 point the way the form moves (see pan_window.cpp).
