/*
 * Copies shapes and pages together with their texts. Offsets are valid only within one pool, so
 * each copied text is added to the target pool and the copy gets the new offset.
 */
#include "forms/page.h"

#include "forms/form_invisible.h"

#include <cstring>
#include <string>

namespace {

// Adds the text at `offset` of `from` to `to`; an empty one only when `keepEmpty`.
bool CopyText(const CTextPool& from, CTextPool& to, std::uint16_t& offset, bool keepEmpty) {
  const std::string text = from.GetText(offset);  // `from` may be `to`, which may move
  if (text.empty() && !keepEmpty) {
    offset = 0;
    return true;
  }
  offset = to.AddText(text);
  return offset != 0;
}

}  // namespace

bool CopyShape(const CShape& shape, const CTextPool& from, CTextPool& to, CShape& copy) {
  copy = CShape{};
  // Brings over the plain fields, the old offsets among them, which CopyText then replaces.
  static_cast<CShapeRecord&>(copy) = shape;
  bool stored = true;
  switch (shape.type) {
    case CFormInvisible::ShapeText:
      stored = CopyText(from, to, copy.textOffset, true);
      break;
    case CFormInvisible::ShapeBox:
      stored = CopyText(from, to, copy.scriptOffset, false);
      // The call stands before "&& stored" so that the remaining texts are still copied after one
      // has failed.
      stored = CopyText(from, to, copy.iridOffset, false) && stored;
      stored = CopyText(from, to, copy.textOffset, true) && stored;
      break;
    case CFormInvisible::ShapePicture:
      copy.metafileBits = shape.metafileBits;
      break;
    default:
      break;
  }
  return stored;
}

bool CopyPage(const CPage& page, CPage& copy) {
  // The copy is cleared before the page is read, so the two must be different objects. A shape
  // whose text found no room is still added, and the result is then false.
  copy = CPage{};
  copy.canvasX = page.canvasX;
  copy.canvasY = page.canvasY;
  copy.orientation = page.orientation;
  std::memcpy(copy.name, page.name, sizeof copy.name);
  bool stored = true;
  for (const CShape& shape : page.shapes) {
    CShape shapeCopy;
    stored = CopyShape(shape, page.pool, copy.pool, shapeCopy) && stored;
    copy.shapes.Add(std::move(shapeCopy));
  }
  return stored;
}
