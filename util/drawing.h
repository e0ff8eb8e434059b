#pragma once
// Filled and 3-D rectangles and transparent bitmaps on a device.

#include "platform/win/types.h"

class QPainter;
class QPixmap;

// Fills the rectangle (right and bottom outside it) with the colour; an empty or
// inverted rectangle fills nothing.
void FillSolidRect(QPainter& device, const RECT& rect, COLORREF colour);
void FillSolidRect(QPainter& device, int x, int y, int width, int height, COLORREF colour);

// Four one-pixel lines just inside the rectangle: top and left in the first colour,
// right and bottom in the second. The top and left lines stop one pixel short, so the
// top-right and bottom-left corners take the second colour.
void Draw3dRect(QPainter& device, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
void Draw3dRect(QPainter& device, int x, int y, int width, int height, COLORREF topLeft,
                COLORREF bottomRight);

// Draws the image at (x, y) where the mask is black and leaves the device as it was
// where the mask is white: the image XOR the device, AND the mask, XOR the image again.
// Needs a device that paints in raster operations (an image or a pixmap).
void TransparentBlt(QPainter& device, int x, int y, const QPixmap& image, const QPixmap& mask);
