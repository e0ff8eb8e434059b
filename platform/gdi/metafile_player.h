#pragma once
// Plays metafile bits onto a painter, record by record: the window origin and extent,
// pens, brushes and the drawing records of simple pictures. Records of other functions
// are passed over, a record too short for its parameters draws nothing, and damaged
// bits end the playing where the damage begins.

#include "platform/win/types.h"

#include <QRectF>

#include <span>

class QPainter;

// Window origin, window extent, pens and brushes; objects created by records.
constexpr WORD META_SETWINDOWORG = 0x020B;
constexpr WORD META_SETWINDOWEXT = 0x020C;
constexpr WORD META_SETPOLYFILLMODE = 0x0106;
constexpr WORD META_CREATEPENINDIRECT = 0x02FA;
constexpr WORD META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr WORD META_CREATEPALETTE = 0x00F7;
constexpr WORD META_CREATEFONTINDIRECT = 0x02FB;
constexpr WORD META_CREATEPATTERNBRUSH = 0x01F9;
constexpr WORD META_DIBCREATEPATTERNBRUSH = 0x0142;
constexpr WORD META_CREATEREGION = 0x06FF;
constexpr WORD META_SELECTOBJECT = 0x012D;
constexpr WORD META_DELETEOBJECT = 0x01F0;
// Drawing.
constexpr WORD META_MOVETO = 0x0214;
constexpr WORD META_LINETO = 0x0213;
constexpr WORD META_RECTANGLE = 0x041B;
constexpr WORD META_ELLIPSE = 0x0418;
constexpr WORD META_POLYGON = 0x0324;
constexpr WORD META_POLYLINE = 0x0325;
constexpr WORD META_POLYPOLYGON = 0x0538;

// Plays `bits` so that the metafile's window (its origin and extent records; without
// them the origin 0, 0 and one logical unit of the painter per unit) fills `target`,
// given in the painter's logical units. The painter is left as it was found.
void PlayMetaFile(QPainter& painter, std::span<const BYTE> bits, const QRectF& target);
