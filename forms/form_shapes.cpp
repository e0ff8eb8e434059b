/*
 * Adds, reads and changes the shapes of a form's pages and repacks the pages' text pools. A shape
 * holds only the offset of its text in its page's pool, and an offset of 0 means that adding the
 * text failed. Functions that take a shape number work on the page GetObjectPage returns, while
 * SetText and the AddText overloads all end in CreateText. New shapes take the current colours,
 * and their positions count from the corner of docInfo_->inner.
 */
#include "forms/form_invisible.h"
#include "forms/units.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned kLast = ~0u;

// Only the low 16 bits are kept, so 40000 would be stored as -25536.
std::int16_t Coordinate(long value) { return static_cast<std::int16_t>(value); }

// The right and bottom edges lie outside: a shape from 10 to 40 holds x = 39 but not x = 40.
bool Contains(const CShape& shape, long x, long y) {
  return shape.left <= x && x < shape.right && shape.top <= y && y < shape.bottom;
}

// The style code that opens a stored text. A style of 0 would end the text at
// once, so plain style is written as its own code.
char StyleCode(int style) {
  // Only the low four bits count: 3 stays 3, while 0 and 16 both become 4.
  const int code = style & 15;
  return static_cast<char>(code != 0 ? code : 4);
}

}  // namespace

unsigned CFormInvisible::GetCurrentObject() const {
  const CPage* last = GetObjectPage();
  return last ? static_cast<unsigned>(last->shapes.GetSize()) : 0;
}

// On a return of 0, rect is left as it was. The edges come back as stored, inner offset included,
// and SetShapeRect takes them in that same form.
int CFormInvisible::GetShapeRect(unsigned shape, RECT& rect) const {
  const CPage* last = GetObjectPage();
  if (last == nullptr || shape >= last->shapes.GetSize()) return 0;
  const CShape& s = last->shapes[shape];
  rect = RECT{s.left, s.top, s.right, s.bottom};
  return 1;
}

int CFormInvisible::SetShapeRect(unsigned shape, const RECT& rect) {
  CPage* last = GetObjectPage();
  if (last == nullptr || shape >= last->shapes.GetSize()) return 0;
  CShape& s = last->shapes[shape];
  s.left = Coordinate(rect.left);
  s.top = Coordinate(rect.top);
  s.right = Coordinate(rect.right);
  s.bottom = Coordinate(rect.bottom);
  last->DropTextLayout();
  return 1;
}

int CFormInvisible::GetShapeType(unsigned shape) {
  const CPage* last = GetObjectPage();
  if (last == nullptr || shape >= last->shapes.GetSize()) return 0;
  return last->shapes[shape].type;
}

// The pointer leads into the page's pool, whose memory may move when a text is added, so use it
// before the next change.
const char* CFormInvisible::GetShapeText(unsigned shape) const {
  const CPage* last = GetObjectPage();
  if (last == nullptr || shape >= last->shapes.GetSize()) return nullptr;
  return last->pool.GetText(last->shapes[shape].textOffset);
}

// The text goes to the pool as given: the style code that CreateText puts in front has to be part
// of it already.
int CFormInvisible::SetShapeText(unsigned shape, const char* text) {
  CPage* last = GetObjectPage();
  if (last == nullptr || shape >= last->shapes.GetSize()) return 0;
  last->pool.Replace(last->shapes[shape].textOffset, text);
  last->DropTextLayout();
  return 1;
}

int CFormInvisible::AddRect(int at, int left, int top, int right, int bottom) {
  CPage* last = GetObjectPage();
  if (last == nullptr) return 0;
  // A negative position appends, and so does one equal to the count: with 3 shapes, 3 is accepted
  // and 4 returns 0.
  const std::size_t index = at < 0 ? last->shapes.GetSize() : static_cast<std::size_t>(at);
  if (index > last->shapes.GetSize()) return 0;
  const RECT& inner = docInfo_->inner;
  CShape rect;
  rect.type = ShapeRect;
  rect.foreColour = static_cast<std::uint8_t>(foreColour_);
  rect.backColour = static_cast<std::uint8_t>(backColour_);
  // Right and bottom are offset too: with inner.left 10, left 5 and right 50 are stored as 15 and
  // 60.
  rect.left = Coordinate(inner.left + left);
  rect.top = Coordinate(inner.top + top);
  rect.right = Coordinate(inner.left + right);
  rect.bottom = Coordinate(inner.top + bottom);
  last->shapes.InsertAt(index, std::move(rect));
  return 1;
}

int CFormInvisible::CreateText(unsigned page, int left, int top, int right, int bottom,
                               const char* text, int length, bool replace) {
  CPage* p = page == kLast ? GetObjectPage() : GetPage(page);
  if (p == nullptr || text == nullptr) return 0;
  // A negative length takes the whole text. Otherwise length is an upper limit and an earlier
  // terminator still ends the text, so 10 with "Yes" takes three characters.
  const std::size_t n = length < 0 ? std::strlen(text) : strnlen(text, length);
  const std::string stored = StyleCode(currentStyle_) + std::string(text, n);
  const RECT& inner = docInfo_->inner;
  const long x = inner.left + left;
  const long y = inner.top + top;

  if (replace) {
    for (CShape& shape : p->shapes) {
      // The first text shape that holds the new top left corner gets the text. It keeps its own
      // edges, colours and font; right and bottom are not used.
      if (shape.type != ShapeText || !Contains(shape, x, y)) continue;
      if (std::strlen(p->pool.GetText(shape.textOffset)) == stored.size()) {
        // With equal lengths, style code included, the text is overwritten where it lies and the
        // offset stays valid.
        p->pool.CopyOver(shape.textOffset, stored);
      } else {
        // A text of another length goes through the pool; the old one stays
        // when the new one finds no room.
        const std::uint16_t offset = p->pool.AddText(stored);
        if (offset == 0) return 0;
        p->pool.FreeText(shape.textOffset);
        shape.textOffset = offset;
      }
      p->DropTextLayout();
      return 1;
    }
  }

  // Also reached when a replacement found no shape under the point, so SetText then adds a new
  // one.
  const std::uint16_t offset = p->pool.AddText(stored);
  if (offset == 0) return 0;
  CShape shape;
  shape.type = ShapeText;
  shape.foreColour = static_cast<std::uint8_t>(foreColour_);
  shape.backColour = static_cast<std::uint8_t>(backColour_);
  shape.left = Coordinate(x);
  shape.top = Coordinate(y);
  shape.right = Coordinate(inner.left + right);
  shape.bottom = Coordinate(inner.top + bottom);
  shape.textOffset = offset;
  // In a text shape, scheduleId holds the font height and instance the font index.
  shape.scheduleId = static_cast<std::uint16_t>(currentSize_ * kPointsToFontUnits);
  shape.instance = static_cast<std::int8_t>(currentFont_);
  p->shapes.Add(std::move(shape));
  p->DropTextLayout();
  return 1;
}

int CFormInvisible::AddText(unsigned page, int x, int y, int width, int height,
                            const char* text, int length) {
  return CreateText(page, x, y, x + width, y + height, text, length, false);
}

int CFormInvisible::SetText(unsigned page, int x, int y, int width, int height,
                            const char* text, int length) {
  return CreateText(page, x, y, x + width, y + height, text, length, true);
}

int CFormInvisible::AddText(int x, int y, int width, int height, const char* text,
                            int length) {
  return AddText(kLast, x, y, width, height, text, length);
}

SIZE CFormInvisible::AddText(int x, int y, const char* text, int length) {
  const SIZE size = GetTextSize(text, length);
  AddText(x, y, size.cx + 1, size.cy, text, length);
  return size;
}

void CFormInvisible::CompactAllText() {
  for (CPage& page : docInfo_->pages) {
    // Every text is copied out before the pool is emptied, then added back in
    // shape order. Box values come along, so a filled form keeps them.
    const std::string pageScript = page.pool.GetText(page.pageScript);
    struct Texts {
      std::string script, irId, text;
      bool hasText;
    };
    // One slot per shape, at the shape's own index. Shapes other than boxes and texts leave theirs
    // blank, so the second loop changes nothing in them.
    std::vector<Texts> texts(page.shapes.GetSize());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      CShape& shape = page.shapes[i];
      if (shape.type == ShapeBox) {
        texts[i].script = page.pool.GetText(shape.scriptOffset);
        texts[i].irId = page.pool.GetText(shape.iridOffset);
        // A box whose text is empty but stored gets an entry again, whereas an empty script or
        // irId is left at offset 0.
        texts[i].hasText = shape.textOffset != 0;
        shape.scriptOffset = shape.iridOffset = 0;
      } else if (shape.type == ShapeText) {
        texts[i].hasText = true;
      } else {
        continue;
      }
      texts[i].text = page.pool.GetText(shape.textOffset);
      shape.textOffset = 0;
    }
    page.pageScript = 0;
    page.pool.Empty();

    for (std::size_t i = 0; i < texts.size(); ++i) {
      CShape& shape = page.shapes[i];
      if (!texts[i].script.empty()) shape.scriptOffset = page.pool.AddText(texts[i].script);
      if (!texts[i].irId.empty()) shape.iridOffset = page.pool.AddText(texts[i].irId);
      if (texts[i].hasText) shape.textOffset = page.pool.AddText(texts[i].text);
    }
    if (!pageScript.empty()) page.pageScript = page.pool.AddText(pageScript);
    page.pool.CutToUsedLength();
    page.DropTextLayout();
  }
}
