// Box focus, the in-place editor and the texts of boxes.

#include "forms/box_editor.h"
#include "forms/box_painter.h"
#include "forms/form_filler.h"
#include "platform/win/client_area.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/scroll_bar.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The low half of a cursor that names a page but no box. SetFocus finds it beyond the page's
// shapes and leaves the page without a focus box.
constexpr unsigned kNoBox = 0xFFFF;

// The validation kind shares boxFlags with bits such as read-only and right-justify, so it has to
// be masked out before it is compared.
unsigned ValidationOf(const CShape& box) { return box.boxFlags & CShapeRecord::kValidationMask; }

// The right and bottom edges lie outside, so a point on the edge shared by two adjoining boxes
// belongs to one of them only.
bool Contains(const CShape& shape, POINT point) {
  return point.x >= shape.left && point.x < shape.right && point.y >= shape.top &&
         point.y < shape.bottom;
}

LONG Truncate(double value) { return static_cast<LONG>(std::trunc(value)); }

}  // namespace

bool CFormFiller::IsEditableBox(const CShape& shape) {
  return shape.type == ShapeBox && (shape.flags & CShapeRecord::kNotFillInBox) == 0 &&
         (shape.boxFlags & CShapeRecord::kReadOnly) == 0;
}

bool CFormFiller::IsTickBox(const CShape& box) {
  const unsigned type = ValidationOf(box);
  return type == ValidationTickX || type == ValidationTickY;
}

// The focus may rest on a page that is not shown, hence the page comparison. A focusShape_ of ~0u,
// meaning no box, fails the size test and needs no check of its own.
bool CFormFiller::HasFocusBox() const {
  return !IsReadOnly() && currentPageObject_ != nullptr && focusPage_ == currentPage_ &&
         focusShape_ < currentPageObject_->shapes.GetSize();
}

CShape* CFormFiller::GetFocus() {
  return HasFocusBox() ? &currentPageObject_->shapes[focusShape_] : nullptr;
}

void CFormFiller::SetFocus(unsigned long cursor) {
  if (formWindow_ != nullptr) ::SetFocus(formWindow_);
  // The page is stored plus one: 0x00030002 is page index 2, shape 2. Cursor 0 wraps round to the
  // largest unsigned value, which the range check below rejects.
  const unsigned page = static_cast<unsigned>((cursor >> 16) & 0xFFFF) - 1;
  const unsigned shape = cursor & 0xFFFF;
  // A page the form does not have (cursor 0 among them) names nothing.
  if (page >= GetNumPages()) return;
  const Container::CArray<CShape>& shapes = GetDocInfo()->pages[page].shapes;
  const bool exists = shape < shapes.GetSize();
  // Asking for the focus already held does nothing, so the host hears of no change and an open
  // editor stays open.
  if (page == focusPage_ && (exists ? shape == focusShape_ : focusShape_ == ~0u)) return;
  // The host is asked before the edit is ended, so a vetoed move leaves the editor untouched.
  if (exists && !OnPreFocusChange(shapes[shape].boxId, shapes[shape].wideInstance)) return;
  // A text the host refuses keeps the editor, and the focus, where they are.
  if (!StopEditing(1)) return;
  // The page is turned before the focus fields change, because InvalidateFocusShape works through
  // GetFocus, which answers only for the page shown. The first call then repaints the old box if
  // it is on this page, the second the new one.
  SetCurrentPage(page);
  if (!exists) {
    focusPage_ = page;
    focusShape_ = ~0u;
    return;
  }
  InvalidateFocusShape();
  focusPage_ = page;
  focusShape_ = shape;
  InvalidateFocusShape();
  ShiftInToView();
  OnFocusChange(shapes[shape].boxId, shapes[shape].wideInstance);
}

// Walks the form's boxes until id and instance both match. Without a match the first box
// enumerated takes the focus, and a form without boxes keeps what it had. Zero can stand for "none
// yet" because a real cursor holds the page plus one.
void CFormFiller::SetFocus(int id, int instance) {
  unsigned long cursor = 0;
  CBoxDetails details;
  unsigned long first = 0;
  while (EnumBoxDetails(cursor, details)) {
    if (first == 0) first = cursor;
    if (details.boxId == static_cast<unsigned>(id) && details.instance == static_cast<unsigned>(instance)) {
      SetFocus(cursor);
      return;
    }
  }
  if (first != 0) SetFocus(first);
}

// Searches the rest of the focus page, then one neighbouring page at most. If that page has no
// editable box it is still shown, without a focus box, and the next call goes on from there.
void CFormFiller::FocusToNextBox(int forward) {
  const unsigned pages = GetNumPages();
  if (pages == 0) return;
  unsigned page = focusPage_ < pages ? focusPage_ : 0;
  const auto& start = GetDocInfo()->pages[page].shapes;
  const int step = forward ? 1 : -1;
  auto find = [this, step](unsigned onPage, long from) -> long {
    const auto& shapes = GetDocInfo()->pages[onPage].shapes;
    for (long i = from; i >= 0 && i < static_cast<long>(shapes.GetSize()); i += step) {
      if (IsEditableBox(shapes[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
  };
  // No focus shape counts as shape -1, so that the search starts at the page's first box.
  const long current =
      focusPage_ < pages && focusShape_ < start.GetSize() ? static_cast<long>(focusShape_) : -1L;
  // With no focus shape a backward search starts at -2, which ends it at once and leads to the
  // previous page.
  long shape = find(page, current + step);
  if (shape < 0) {
    // There is no wrapping round: past the last page, or before the first, the focus stays where
    // it is.
    if (forward ? page + 1 >= pages : page == 0) return;
    page = forward ? page + 1 : page - 1;
    const auto& next = GetDocInfo()->pages[page].shapes;
    shape = find(page, forward ? 0 : static_cast<long>(next.GetSize()) - 1);
  }
  const unsigned long index = shape < 0 ? kNoBox : static_cast<unsigned long>(shape);
  SetFocus(static_cast<unsigned long>(page + 1) << 16 | index);
}

// Picks among the editable boxes of the page shown: the first one wholly visible, or failing that
// the one with the largest visible area.
void CFormFiller::GiveFocusToBestBox() {
  if (currentPageObject_ == nullptr || formWindow_ == nullptr) return;
  RECT visible{};
  GetClientRect(formWindow_, &visible);
  ClientToPage(visible);
  const auto& shapes = currentPageObject_->shapes;
  long best = -1;
  long bestArea = 0;
  for (std::size_t i = 0; i < shapes.GetSize(); ++i) {
    const CShape& box = shapes[i];
    if (!IsEditableBox(box)) continue;
    // The overlap of box and window in page units. A box from 100 to 300 in a view from 0 to 250
    // has a visible width of 150; zero or less means it is out of sight.
    const long width = std::min<long>(box.right, visible.right) - std::max<long>(box.left, visible.left);
    const long height = std::min<long>(box.bottom, visible.bottom) - std::max<long>(box.top, visible.top);
    if (width <= 0 || height <= 0) continue;
    if (box.left >= visible.left && box.right <= visible.right && box.top >= visible.top &&
        box.bottom <= visible.bottom) {
      // A wholly visible box ends the search, even when a partly visible one with a larger area
      // came earlier.
      best = static_cast<long>(i);
      break;
    }
    if (width * height > bestArea) {
      bestArea = width * height;
      best = static_cast<long>(i);
    }
  }
  if (best < 0) {
    // The field is cleared directly, so the host's focus operations are not called.
    focusShape_ = ~0u;
    return;
  }
  SetFocus(static_cast<unsigned long>(currentPage_ + 1) << 16 | static_cast<unsigned long>(best));
}

// Scrolls just far enough to show the focus box with six pixels around it, and does nothing when
// it is already in view.
void CFormFiller::ShiftInToView() {
  const CShape* box = GetFocus();
  if (box == nullptr || formWindow_ == nullptr) return;
  RECT rect{box->left, box->top, box->right, box->bottom};
  PageToClient(rect);
  rect = {rect.left - 6, rect.top - 6, rect.right + 6, rect.bottom + 6};
  RECT client{};
  GetClientRect(formWindow_, &client);
  // The low edge wins when the box does not fit. In a client range of 0 to 400, a box from 380 to
  // 450 moves by -50; one from 100 to 600 would need -200, but that puts its start at -100, so it
  // moves by -100 and begins at 0.
  auto shift = [](LONG low, LONG high, LONG clientLow, LONG clientHigh) {
    LONG by = 0;
    if (high > clientHigh) by = clientHigh - high;
    if (low + by < clientLow) by = clientLow - low;
    return by;
  };
  const LONG dx = shift(rect.left, rect.right, client.left, client.right);
  const LONG dy = shift(rect.top, rect.bottom, client.top, client.bottom);
  if (dx == 0 && dy == 0) return;
  ScrollWindowEx(formWindow_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  // The scroll position runs against the picture: moving the content 50 pixels left (dx = -50)
  // raises the position by 50.
  SetScrollPos(0, GetScrollPos(0) - dx, TRUE);
  SetScrollPos(1, GetScrollPos(1) - dy, TRUE);
  RecalcPOV(3);
}

int CFormFiller::GetCurrentBoxDetails(int& id, int& instance) {
  const CShape* box = GetFocus();
  if (box == nullptr) return 0;
  id = box->boxId;
  instance = box->wideInstance;
  return 1;
}

// Looks only at the stored focus, so it also answers for a read-only form, where GetFocus gives
// null. It does not test whether the box is editable.
int CFormFiller::GetLastEditableBox(int& id, int& instance) {
  // The focus box is kept while the page it lies on is shown or not.
  if (focusPage_ >= GetNumPages()) return 0;
  const auto& shapes = GetDocInfo()->pages[focusPage_].shapes;
  if (focusShape_ >= shapes.GetSize()) return 0;
  id = shapes[focusShape_].boxId;
  instance = shapes[focusShape_].wideInstance;
  return 1;
}

int CFormFiller::GetCurrentBoxDetails(CBoxDetails& details) {
  int id = 0;
  int instance = 0;
  if (!GetLastEditableBox(id, instance)) return 0;
  return GetBoxDetails(static_cast<unsigned>(id), static_cast<unsigned>(instance), details);
}

// Takes page units. Where shapes of the type overlap, the first in the page's order is returned.
CShape* CFormFiller::ShapeFromPoint(POINT point, ShapeType type) {
  if (currentPageObject_ == nullptr) return nullptr;
  for (CShape& shape : currentPageObject_->shapes) {
    if (shape.type == type && Contains(shape, point)) return &shape;
  }
  return nullptr;
}

// The point is a copy, so the caller's stays in client pixels.
CShape* CFormFiller::BoxFromPoint(POINT point) {
  ClientToPage(&point, 1);
  return ShapeFromPoint(point, ShapeBox);
}

int CFormFiller::GetBoxInstanceAndIDFromPoint(const POINT& point, int& id, int& instance) {
  const CShape* box = BoxFromPoint(point);
  if (box == nullptr) return 0;
  id = box->boxId;
  instance = box->wideInstance;
  return 1;
}

CFormFiller::BoxTypeInfo CFormFiller::GetBoxTypeInfoFromPoint(POINT& point) {
  const CShape* box = BoxFromPoint(point);
  if (box == nullptr) return NoBox;
  return (box->boxFlags & CShapeRecord::kReadOnly) ? ReadOnlyBox : EditableBox;
}

int CFormFiller::GetRectFromBox(RECT& rect, int id, int instance) {
  if (currentPageObject_ == nullptr) return 0;
  for (const CShape& shape : currentPageObject_->shapes) {
    if (shape.type != ShapeBox || shape.boxId != id || shape.wideInstance != instance) continue;
    rect = {shape.left, shape.top, shape.right, shape.bottom};
    PageToClient(rect);
    return 1;
  }
  return 0;
}

// Reads the cursor as SetFocus does and ignores a page or shape that does not exist. Nothing is
// repainted.
void CFormFiller::Private_SetBoxID(unsigned long cursor, int id) {
  const unsigned page = static_cast<unsigned>((cursor >> 16) & 0xFFFF) - 1;
  const unsigned shape = cursor & 0xFFFF;
  if (page >= GetNumPages()) return;
  auto& shapes = GetDocInfo()->pages[page].shapes;
  if (shape < shapes.GetSize()) shapes[shape].boxId = static_cast<std::uint16_t>(id);
}

// Opens the editor over the focus box and returns 0 if there is none, if it is a tick box or if no
// editor could be made. Scrolling comes first because editRect_ is worked out in client pixels,
// which a later scroll would put out of place.
int CFormFiller::StartEditing(int empty, POINT*) {
  ShiftInToView();
  CShape* box = GetFocus();
  if (box == nullptr || IsTickBox(*box) || formWindow_ == nullptr) return 0;
  const char* text = currentPageObject_->pool.GetText(box->textOffset);
  if (text == nullptr) text = "";
  // A leading asterisk is not offered for editing: "*abc" opens as "abc".
  if (*text == '*') ++text;

  SIZE capacity{};
  SIZE cell{};
  GetBoxDimensions(box, capacity, cell);
  BoxEditorOptions options;
  // A box of the multi-line kind with room for only one row still gets a single-line editor.
  options.multiLine = ValidationOf(*box) == ValidationMultiLine && capacity.cy >= 2;
  options.rightAligned = (box->boxFlags & CShapeRecord::kRightJustify) != 0;
  // A capacity of 20 by 3 lets 60 characters in.
  options.limit = static_cast<int>(capacity.cx * capacity.cy);
  editRect_ = {box->left, box->top, box->right, box->bottom};
  CDocInfo& doc = *GetDocInfo();
  if (!options.multiLine) {
    // Wide and high enough for the text as the box draws it.
    const SIZE size = MeasureBoxLine(doc, text);
    // Still in page units: a box from 100 to 150 with a text 80 wide grows to 181. The rectangle
    // never shrinks below the box.
    if (editRect_.left + size.cx > editRect_.right) editRect_.right = editRect_.left + size.cx + 1;
    editRect_.bottom = std::max(editRect_.bottom, editRect_.top + size.cy);
  }
  PageToClient(editRect_);

  QFont font;
  if (doc.defaultFont >= 0 && static_cast<std::size_t>(doc.defaultFont) < doc.fonts.GetSize()) {
    font.setFamily(QString::fromLatin1(doc.fonts[static_cast<std::size_t>(doc.defaultFont)].logFont.lfFaceName));
  }
  // For size 12 SetBoxFont stores 444, which gives 42 page units; at 2 units per pixel that is 21,
  // plus one makes 22. Qt needs a pixel size above zero, hence the lower bound.
  font.setPixelSize(std::max(1, Truncate(Truncate(doc.defaultSize * 254.0 / 2664) / ScaleY()) + 1));
  font.setBold((doc.defaultStyle & 2) != 0);
  font.setItalic((doc.defaultStyle & 1) != 0);

  editWindow_ = CreateBoxEditor(formWindow_, this, editRect_, empty ? "" : text, font, options);
  if (editWindow_ == nullptr) return 0;
  InvalidateFocusShape();
  ::SetFocus(editWindow_);
  return 1;
}

// Returns 1 when no editor is open, so callers need not check first. With keep at zero the typed
// text is dropped without asking the host.
int CFormFiller::StopEditing(int keep) {
  if (editWindow_ == nullptr) return 1;
  InvalidateFocusShape();
  if (keep) {
    CBoxText text;
    text = BoxEditorText(editWindow_).c_str();
    if (!SetBoxText(text)) return 0;
  }
  HWND editor = editWindow_;
  // Cleared before the keyboard focus moves, since that sends messages at once: code they reach
  // sees no open editor, and a nested StopEditing returns straight away.
  editWindow_ = nullptr;
  // The editor may be handing a key on right now: it goes once that is done.
  if (::GetFocus() == editor && formWindow_ != nullptr) ::SetFocus(formWindow_);
  ShowWindow(editor, SW_HIDE);
  PostMessageA(editor, WM_CLOSE, 0, 0);
  return 1;
}

// Returns 1 without troubling the host when the text equals the cached one, a missing cached text
// counting as empty. Otherwise the host must accept it before the cache, the screen or modified_
// changes.
int CFormFiller::SetBoxText(CBoxText& text) {
  CShape* box = GetFocus();
  if (box == nullptr) return 0;
  const char* cached = currentPageObject_->pool.GetText(box->textOffset);
  if (std::strcmp(cached != nullptr ? cached : "", text) == 0) return 1;
  if (!TextChanged(box->boxId, box->wideInstance, text)) return 0;
  // The host is asked for the text again after accepting it, so the cache holds the host's own
  // form of it, not necessarily what was typed.
  RequestForText(box->boxId, box->wideInstance, text);
  currentPageObject_->pool.Replace(box->textOffset, text);
  InvalidateFocusShape();
  modified_ = 1;
  return 1;
}

// Two separate pairs: empty and "*X" change into each other, as do "*" and "X". Any other text
// becomes "*". The result goes through SetBoxText, so the host can refuse it.
void CFormFiller::ToggleValue() {
  const CShape* box = GetFocus();
  if (box == nullptr) return;
  const char* cached = currentPageObject_->pool.GetText(box->textOffset);
  const std::string_view now = cached != nullptr ? cached : "";
  CBoxText next;
  if (now.empty()) {
    next = "*X";
  } else if (now == "*X") {
    next = "";
  } else if (now == "*") {
    next = "X";
  } else {
    next = "*";
  }
  SetBoxText(next);
}

// Tick boxes react to space and Enter only. For other boxes the key opens the editor and is then
// passed on to it.
void CFormFiller::HandleCharDown(unsigned character) {
  if (IsReadOnly() || editWindow_ != nullptr) return;
  const CShape* box = GetFocus();
  if (box == nullptr) return;
  ShiftInToView();
  if (IsTickBox(*box)) {
    if (character == ' ' || character == '\r') ToggleValue();
    return;
  }
  // A control character is no text: BackSpace empties the box as Delete does, and the
  // others leave it as it is.
  const bool clears = character == kDeleteKey || character == VK_BACK;
  if (character < ' ' && !clears) return;
  // Opened empty, so the typed character replaces the old text instead of being added to it.
  if (!StartEditing(1, nullptr)) return;
  if (clears) {
    ClearBoxEditor(editWindow_);
  } else {
    TypeIntoBoxEditor(editWindow_, static_cast<unsigned char>(character));
  }
}

// Size 12 is stored as 444 with bold as bit 2 and italic as bit 1, the form StartEditing reads
// back. The height follows the current zoom: 42 page units at 2 per pixel give -21, negative as
// Windows writes a character height.
void CFormFiller::SetBoxFont(const char* face, int size, bool bold, bool italic) {
  CDocInfo& doc = *GetDocInfo();
  doc.defaultStyle = (bold ? 2 : 0) | (italic ? 1 : 0);
  doc.defaultSize = size * 37;
  const int height = -Truncate(Truncate(size * 37 * 254.0 / 2664) / ScaleY());
  ReplaceFont(doc.defaultFont, face, height, bold ? 700 : 400, italic);
}

void CFormFiller::InvalidateShape(const CShape* shape) {
  if (shape == nullptr || formWindow_ == nullptr) return;
  RECT rect{shape->left, shape->top, shape->right, shape->bottom};
  PageToClient(rect);
  // The extra pixel on each side covers what truncation in PageToClient cuts off.
  rect = {rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
  InvalidateRect(formWindow_, &rect, FALSE);
}

void CFormFiller::InvalidateFocusShape() { InvalidateShape(GetFocus()); }

// Goes on after a match, so every box on the page with this id and instance is refreshed. The text
// is fetched before the repaint is asked for, so the new one is painted.
void CFormFiller::InvalidateBox(int id, int instance) {
  if (currentPageObject_ == nullptr) return;
  for (CShape& shape : currentPageObject_->shapes) {
    if (shape.type != ShapeBox || shape.boxId != id || shape.wideInstance != instance) continue;
    PrepareBoxText(&shape);
    InvalidateShape(&shape);
  }
}

void CFormFiller::InvalidatePageBoxes() {
  if (currentPageObject_ == nullptr) return;
  auto& shapes = currentPageObject_->shapes;
  // Counts down without the unsigned index passing below zero: three shapes are visited as 2, 1,
  // 0, and none at all ends the loop at once.
  for (std::size_t i = shapes.GetSize(); i-- > 0;) {
    if (shapes[i].type != ShapeBox) continue;
    PrepareBoxText(&shapes[i]);
    InvalidateShape(&shapes[i]);
  }
}

// The focus box and read-only boxes count as no box here, so moving onto one takes the highlight
// off the last.
void CFormFiller::HighLightBoxes(POINT& point) {
  CShape* box = BoxFromPoint(point);
  if (box != nullptr && (box == GetFocus() || (box->boxFlags & CShapeRecord::kReadOnly))) box = nullptr;
  // Moving the mouse within one box ends here and repaints nothing.
  if (box == highlightedShape_) return;
  if (highlightedShape_ != nullptr) {
    highlightedShape_->highlighted = 0;
    InvalidateShape(highlightedShape_);
  }
  highlightedShape_ = box;
  if (box != nullptr) {
    box->highlighted = 1;
    InvalidateShape(box);
  }
}

// highlightedShape_ points into a page's shapes, so it has to be dropped before they are freed or
// moved.
void CFormFiller::UnHighLightBoxes() {
  if (highlightedShape_ == nullptr) return;
  highlightedShape_->highlighted = 0;
  InvalidateShape(highlightedShape_);
  highlightedShape_ = nullptr;
}

// Uses the pointer's position at the time of the call, so it needs no mouse message.
void CFormFiller::UpdateHighlight() {
  if (formWindow_ == nullptr) return;
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(formWindow_, &point);
  HighLightBoxes(point);
}

// By default each new text is accepted; a host overrides this and returns 0 to refuse one.
int CFormFiller::TextChanged(int, int, CBoxText&) { return 1; }
