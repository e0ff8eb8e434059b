#pragma once
// Bitmaps from BMP files and from a module's bitmap resources (see
// platform/win/bitmap_table.h).

#include "platform/win/types.h"

#include <QList>
#include <QPixmap>
#include <QRgb>

#include <memory>

class QPainter;

// Loads the BMP file into `bitmap`; a colour table of up to 256 colours becomes
// `palette`, which is emptied otherwise. Non-zero on success. A file that cannot be
// read, does not begin with "BM", or whose colour table or pixels do not fit in it
// (see util/bitmap_file.h for the formats read) gives 0 and leaves both alone.
BOOL LoadBitmapFromFile(const char* path, QPixmap& bitmap, QList<QRgb>& palette);
// The same for a device, handing new objects to the caller; on failure both are left
// alone.
BOOL LoadBitmapFromFile(QPainter& device, const char* path, std::unique_ptr<QList<QRgb>>& palette,
                        std::unique_ptr<QPixmap>& bitmap);

// The bitmap resource `id` of the module (null: the program) with the colour-table
// entries that are black, dark grey, light grey, white, blue and magenta replaced by
// the system colours button text, button shadow, button face, button highlight,
// highlight and window. A null pixmap when there is no such bitmap or it does not
// decode.
QPixmap CreateMappedBitmap(HINSTANCE module, UINT id);
