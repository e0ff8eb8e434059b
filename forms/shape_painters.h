#pragma once
// The painters of the shapes, one per shape type. Texts and boxes draw in font units,
// the others in page units; the page painter switches the device before each.

#include "platform/win/types.h"

class CRenderContext;
class QPainter;
struct CShape;

void PaintRectangle(CRenderContext& context, const CShape& shape);
void PaintFilledArea(CRenderContext& context, const CShape& shape);
void PaintTriangle(CRenderContext& context, const CShape& shape);
void PaintDiagonal(CRenderContext& context, const CShape& shape);
void PaintPicture(CRenderContext& context, const CShape& shape);
// Boxes: box_painter.cpp.
void PaintBox(CRenderContext& context, const CShape& box);

// Sides of a rectangle, as their bits.
enum RectSide : unsigned { SideLeft = 1, SideTop = 2, SideRight = 4, SideBottom = 8 };

// Fills a strip `width` wide along the inside of each side of `rect` named in `sides`,
// in the painter's units; width 0 draws a line one pixel wide.
void FillSides(QPainter& painter, const RECT& rect, int width, unsigned sides, COLORREF colour);
