/*
 * Draws rectangles and masked images with plain painter calls. The RECT forms turn edges into a
 * width and a height, and the 3-D frame is four thin fills, so a side with no length is skipped by
 * the fill's own test.
 */
#include "util/drawing.h"

#include "platform/win/colors.h"

#include <QPainter>
#include <QPixmap>

void FillSolidRect(QPainter& device, const RECT& rect, COLORREF colour) {
  FillSolidRect(device, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                colour);
}

void FillSolidRect(QPainter& device, int x, int y, int width, int height, COLORREF colour) {
  if (width <= 0 || height <= 0) return;
  device.fillRect(x, y, width, height, QColorFromRef(colour));
}

void Draw3dRect(QPainter& device, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(device, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             topLeft, bottomRight);
}

void Draw3dRect(QPainter& device, int x, int y, int width, int height, COLORREF topLeft,
                COLORREF bottomRight) {
  // For 10 by 5 at (0, 0) the top line covers x 0 to 8, the left y 0 to 3, the right column is x 9
  // and the bottom row y 4.
  FillSolidRect(device, x, y, width - 1, 1, topLeft);
  FillSolidRect(device, x, y, 1, height - 1, topLeft);
  FillSolidRect(device, x + width - 1, y, 1, height, bottomRight);
  FillSolidRect(device, x, y + height - 1, width, 1, bottomRight);
}

void TransparentBlt(QPainter& device, int x, int y, const QPixmap& image, const QPixmap& mask) {
  const QPainter::CompositionMode before = device.compositionMode();
  // The order matters. Where the mask is black, the AND clears the pixel and the last XOR puts the
  // image there; where it is white, the second XOR undoes the first.
  device.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  device.drawPixmap(x, y, image);
  device.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  device.drawPixmap(x, y, mask);
  device.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  device.drawPixmap(x, y, image);
  device.setCompositionMode(before);
}
