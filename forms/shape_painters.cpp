/*
 * Turns shape records into painter calls in page units. Rectangles are built from filled areas and
 * strips, while triangles and diagonals are stroked with a pen whose path is pulled inside the
 * shape. The record's byte1, byte2 and byte6 serve here as the sides left out, the direction and
 * the line width. Pens and brushes stay set on the painter afterwards, so a painter that strokes
 * sets its own first.
 */
#include "forms/shape_painters.h"

#include "forms/render_context.h"
#include "platform/gdi/metafile_player.h"
#include "platform/win/colors.h"
#include "util/drawing.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>

namespace {

// A template's palette count is a single byte, so index 255 lies past even the fullest palette
// read from a file. PaletteColour would answer black for it, which is why pens and brushes test
// for it before the lookup.
constexpr std::uint8_t kNoColour = 255;

RECT RectOf(const CShape& shape) { return {shape.left, shape.top, shape.right, shape.bottom}; }

int LineWidth(const CShape& shape) { return shape.byte6; }

// Lines and frames keep half their width inside the shape, at least one unit.
int Inset(const CShape& shape) { return std::max(LineWidth(shape) / 2, 1); }

QPen LinePen(const CRenderContext& context, const CShape& shape) {
  if (shape.foreColour == kNoColour) return QPen(Qt::NoPen);
  // Width 0 gives Qt's cosmetic pen, one pixel wide at whatever scale.
  QPen pen(QColorFromRef(context.PaletteColour(shape.foreColour)), LineWidth(shape));
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QBrush FillBrush(const CRenderContext& context, const CShape& shape) {
  if (shape.backColour == kNoColour) return QBrush(Qt::NoBrush);
  return QBrush(QColorFromRef(context.PaletteColour(shape.backColour)));
}

}  // namespace

void FillSides(QPainter& painter, const RECT& rect, int width, unsigned sides, COLORREF colour) {
  const QColor qtColour = QColorFromRef(colour);
  const QTransform& transform = painter.transform();
  // A width of 0 is turned into one pixel's size in painter units: a transform scaling by 0.5
  // gives 2 units. Only the diagonal scales are read, so the transform must not rotate.
  const double across = width > 0 ? width : 1.0 / transform.m11();
  const double down = width > 0 ? width : 1.0 / transform.m22();
  const double left = rect.left;
  const double top = rect.top;
  const double w = rect.right - left;
  const double h = rect.bottom - top;
  // Strips run the full length of their side and overlap at the corners. On a rectangle from 0 to
  // 100 with width 5, the right strip covers 95 to 100.
  if (sides & SideLeft) painter.fillRect(QRectF(left, top, across, h), qtColour);
  if (sides & SideTop) painter.fillRect(QRectF(left, top, w, down), qtColour);
  if (sides & SideRight) painter.fillRect(QRectF(rect.right - across, top, across, h), qtColour);
  if (sides & SideBottom) painter.fillRect(QRectF(left, rect.bottom - down, w, down), qtColour);
}

void PaintRectangle(CRenderContext& context, const CShape& shape) {
  QPainter& painter = context.Painter();
  const RECT rect = RectOf(shape);
  const QBrush fill = FillBrush(context, shape);
  if (fill.style() != Qt::NoBrush) {
    painter.fillRect(QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                     fill);
  }
  if (shape.foreColour == kNoColour) return;
  // A set side bit leaves that side out; all four count, the bottom too.
  const unsigned drawn = ~static_cast<unsigned>(shape.byte1) & 15u;
  // The frame goes on after the fill, which covers the whole rectangle and would hide it. A byte1
  // of 9 leaves 6, so only the top and right sides are drawn.
  FillSides(painter, rect, LineWidth(shape), drawn, context.PaletteColour(shape.foreColour));
}

void PaintFilledArea(CRenderContext& context, const CShape& shape) {
  // There is no test for index 255 here: such an area is filled with PaletteColour's black.
  FillSolidRect(context.Painter(), RectOf(shape), context.PaletteColour(shape.backColour));
}

void PaintTriangle(CRenderContext& context, const CShape& shape) {
  // A pen stroke is centred on its path, so the path moves in by half the width. With width 10 and
  // left 100 it runs at 105, and the stroke covers 100 to 110.
  const int h = Inset(shape);
  const QPointF topLeft(shape.left + h, shape.top + h);
  const QPointF topRight(shape.right - h, shape.top + h);
  const QPointF bottomLeft(shape.left + h, shape.bottom - h);
  const QPointF bottomRight(shape.right - h, shape.bottom - h);
  // The corner with the right angle, then the ends of its two sides.
  const std::array<QPointF, 3> kCorners[] = {
      {bottomLeft, topLeft, bottomRight},
      {bottomRight, topRight, bottomLeft},
      {topRight, topLeft, bottomRight},
      {topLeft, bottomLeft, topRight},
  };
  const unsigned direction = shape.byte2;
  // The byte comes from the file unchecked and indexes the table, so values above 3 draw nothing.
  if (direction >= std::size(kCorners)) return;
  QPainter& painter = context.Painter();
  painter.setPen(LinePen(context, shape));
  painter.setBrush(FillBrush(context, shape));
  const std::array<QPointF, 3>& corners = kCorners[direction];
  painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
}

void PaintDiagonal(CRenderContext& context, const CShape& shape) {
  const int h = Inset(shape);
  QPainter& painter = context.Painter();
  painter.setPen(LinePen(context, shape));
  const QPointF topLeft(shape.left + h, shape.top + h);
  const QPointF topRight(shape.right - h, shape.top + h);
  const QPointF bottomLeft(shape.left + h, shape.bottom - h);
  const QPointF bottomRight(shape.right - h, shape.bottom - h);
  // Unlike a triangle's direction, any nonzero value is accepted and gives the rising diagonal.
  if (shape.byte2 == 0) {
    painter.drawLine(topLeft, bottomRight);
  } else {
    painter.drawLine(bottomLeft, topRight);
  }
}

void PaintPicture(CRenderContext& context, const CShape& shape) {
  PlayMetaFile(context.Painter(), shape.metafileBits,
               QRectF(shape.left, shape.top, shape.right - shape.left, shape.bottom - shape.top));
}
