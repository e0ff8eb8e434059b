/*
 * Turns BMP bytes, from a file or from a module's resources, into pixmaps. Both ways go through
 * DecodeBitmapFile, whose result holds the picture and its palette. The file loaders build
 * everything in fresh objects and hand it over last, so a failure leaves the caller's objects as
 * they were. The resource loader recolours the picture's colour table before it is painted into a
 * pixmap.
 */
#include "util/bitmaps.h"

#include "platform/win/bitmap_table.h"
#include "platform/win/colors.h"
#include "util/bitmap_file.h"
#include "util/exception.h"
#include "util/file_contents.h"

#include <QPainter>

#include <optional>
#include <string>

using namespace Gantry::internal;

namespace {

struct ColourMapping {
  QRgb from;
  int systemColour;
};

constexpr ColourMapping kMappedColours[] = {
    {qRgb(0, 0, 0), COLOR_BTNTEXT},
    {qRgb(128, 128, 128), COLOR_BTNSHADOW},
    {qRgb(192, 192, 192), COLOR_BTNFACE},
    {qRgb(255, 255, 255), COLOR_BTNHIGHLIGHT},
    {qRgb(0, 0, 255), COLOR_HIGHLIGHT},
    {qRgb(255, 0, 255), COLOR_WINDOW},
};

QRgb MappedColour(QRgb colour) {
  for (const ColourMapping& mapping : kMappedColours) {
    // The alpha of the entry is dropped by rebuilding it with qRgb, which sets it to 255 as in the
    // table, so only red, green and blue decide.
    if (qRgb(qRed(colour), qGreen(colour), qBlue(colour)) == mapping.from) {
      return QColorFromRef(GetSysColor(mapping.systemColour)).rgb();
    }
  }
  return colour;
}

}  // namespace

BOOL LoadBitmapFromFile(const char* path, QPixmap& bitmap, QList<QRgb>& palette) {
  std::string file;
  try {
    file = ReadWholeFile(path);
  } catch (const Exception&) {
    return FALSE;  // a file that cannot be read is simply no bitmap
  }
  std::optional<DecodedBitmap> decoded =
      DecodeBitmapFile(std::span(reinterpret_cast<const BYTE*>(file.data()), file.size()));
  if (!decoded) return FALSE;
  // Converted into a local first: the conversion can still give a null pixmap, and `bitmap` must
  // not have changed by then.
  QPixmap converted = QPixmap::fromImage(decoded->picture);
  if (converted.isNull()) return FALSE;
  bitmap = std::move(converted);
  palette = std::move(decoded->palette);
  return TRUE;
}

BOOL LoadBitmapFromFile(QPainter&, const char* path, std::unique_ptr<QList<QRgb>>& palette,
                        std::unique_ptr<QPixmap>& bitmap) {
  auto newPalette = std::make_unique<QList<QRgb>>();
  auto newBitmap = std::make_unique<QPixmap>();
  if (!LoadBitmapFromFile(path, *newBitmap, *newPalette)) return FALSE;
  palette = std::move(newPalette);
  bitmap = std::move(newBitmap);
  return TRUE;
}

QPixmap CreateMappedBitmap(HINSTANCE module, UINT id) {
  std::optional<DecodedBitmap> decoded = DecodeBitmapFile(FindBitmapResource(module, id));
  if (!decoded) return QPixmap();
  QImage& picture = decoded->picture;
  QList<QRgb> colours = picture.colorTable();
  for (QRgb& colour : colours) colour = MappedColour(colour);
  // colorTable() gave a copy, so the changed colours count only once they are set back. Pixels
  // hold indices into the table and need no change.
  picture.setColorTable(colours);

  QPixmap mapped(picture.size());
  QPainter painter(&mapped);
  painter.drawImage(0, 0, picture);
  return mapped;
}
