/*
 * Collects a form's colours into one list, walking the metafile records of its picture shapes for
 * brushes and palettes. Colours are appended as they are met, so duplicates stay.
 */
#include "forms/windows_palette.h"

#include "forms/form_invisible.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_player.h"

namespace {

// Red goes in the low byte: 0x10, 0x20, 0x30 give 0x302010. Callers must make sure three bytes
// exist from `at`.
COLORREF ColourAt(std::span<const BYTE> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | static_cast<COLORREF>(bytes[at + 2]) << 16;
}

void AddPictureColours(std::span<const BYTE> bits, std::vector<COLORREF>& colours) {
  MetaRecordWalker walker(bits);
  MetaRecord record{};
  while (walker.Next(record)) {
    const std::span<const BYTE> p = record.parameters;
    if (record.function == META_CREATEBRUSHINDIRECT && p.size() >= 8) {
      colours.push_back(ColourAt(p, 2));  // after the style word
    } else if (record.function == META_CREATEPALETTE && p.size() >= 4) {
      // A start word, a count, then red, green, blue and flags bytes per entry.
      const std::size_t count = p[2] | p[3] << 8;
      // The stored count may exceed the data, so only whole entries are read: a count of 3 in 12
      // bytes yields two.
      for (std::size_t i = 0; i < count && 4 + 4 * i + 4 <= p.size(); ++i) {
        colours.push_back(ColourAt(p, 4 + 4 * i));
      }
    }
  }
}

}  // namespace

std::vector<COLORREF> BuildFormPalette(const CDocInfo& doc, COLORREF background) {
  std::vector<COLORREF> colours(doc.palette.begin(), doc.palette.end());
  colours.push_back(background);
  for (const CPage& page : doc.pages) {
    for (const CShape& shape : page.shapes) {
      if (shape.type != CFormInvisible::ShapePicture) continue;
      AddPictureColours(shape.metafileBits, colours);
    }
  }
  return colours;
}
