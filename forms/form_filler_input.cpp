// The keyboard and the mouse on the boxes of the form window.

#include "forms/form_filler.h"
#include "forms/quiltro_strings.h"
#include "platform/win/client_area.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/timer.h"

#include <QClipboard>
#include <QGuiApplication>

#include <string>

namespace {

// Turns keys, characters and mouse messages into focus moves, edits, page turns and scrolling.
// WindowProc calls the handlers, and a 0 from OnKeyDown or OnCharDown sends the message on to the
// default procedure. Tab, page keys and clicks first ask StopEditing(1) to close the editor and go
// no further when it refuses. Highlighting is shared between OnMouseMove, which arms a timer, and
// CheckHighlight, which runs when it fires.
constexpr UINT_PTR kHighlightTimer = 1;
// Ctrl with a letter arrives as a character numbered by the letter's place in the alphabet: C is
// 3, V 22, X 24 and Z 26.
constexpr unsigned kCopy = 3;
constexpr unsigned kPaste = 22;
constexpr unsigned kCut = 24;
constexpr unsigned kUndo = 26;

// The high bit tells that the key is down; the low bit is only its toggle state.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

int CFormFiller::OnKeyDown(unsigned key, LPARAM) {
  const bool control = KeyHeld(VK_CONTROL);
  switch (key) {
    case VK_TAB:
      if (IsReadOnly() || !StopEditing(1)) return 1;
      ::SetFocus(formWindow_);
      FocusToNextBox(!KeyHeld(VK_SHIFT));
      return 1;
    case VK_RETURN:
      if (IsReadOnly()) return 1;
      if (editWindow_ == nullptr) {
        StartEditing(0, nullptr);
      } else {
        StopEditing(1);
      }
      return 1;
    case VK_ESCAPE:
      StopEditing(0);
      return 1;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!StopEditing(1)) return 1;
      const unsigned pages = GetNumPages();
      unsigned page = currentPage_;
      if (control) {
        // Without pages this wraps to the largest unsigned number, which SetCurrentPage refuses.
        page = key == VK_PRIOR ? 0 : pages - 1;
      } else if (key == VK_PRIOR) {
        if (page > 0) --page;
      } else if (page + 1 < pages) {
        ++page;
      }
      // SetCurrentPage returns 0 when the page stays the same, as with Page Up on the first page,
      // and then the focus is left where it was.
      if (SetCurrentPage(page)) GiveFocusToBestBox();
      properCurrentPage_ = currentPage_;
      return 1;
    }
    case VK_HOME:
    case VK_END:
      if (!control || editWindow_ != nullptr || GetNumPages() == 0) return 1;
      SetCurrentPage(key == VK_HOME ? 0 : GetNumPages() - 1);
      SetScrollPos(0, 0, TRUE);
      // SetCurrentPage has to come first: its recalculation sets bottomScrollPosition_ for the
      // page now shown.
      SetScrollPos(1, key == VK_HOME ? 0 : bottomScrollPosition_, TRUE);
      properCurrentPage_ = currentPage_;
      // SetScrollPos moves only the bar, so the point of view is derived anew and the page
      // repainted here.
      RecalcPOV(1);
      if (!IsPanning()) UpdateHighlight();
      InvalidatePage();
      if (formWindow_ != nullptr) UpdateWindow(formWindow_);
      return 1;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (editWindow_ != nullptr) return 1;
      if (control) {
        FocusToNearestBox(key);
      } else {
        const bool across = key == VK_LEFT || key == VK_RIGHT;
        const bool back = key == VK_LEFT || key == VK_UP;
        // The line codes serve both bars: SB_LINEUP has the same value as SB_LINELEFT, and
        // SB_LINEDOWN as SB_LINERIGHT.
        HandleScrollMessage(across ? 0 : 1, back ? SB_LINEUP : SB_LINEDOWN, 0);
      }
      return 1;
    case VK_DELETE:
      // Delete produces no WM_CHAR, so it is passed on from here as a code of its own.
      HandleCharDown(kDeleteKey);
      return 1;
    case VK_OEM_PLUS:
    case VK_OEM_MINUS:
      if (!control) return 0;
      SetZoom(key == VK_OEM_PLUS ? zoom_ + 10 : zoom_ - 10);
      return 1;
    default:
      return 0;
  }
}

void CFormFiller::FocusToNearestBox(unsigned key) {
  const CShape* focus = GetFocus();
  if (focus == nullptr) return;
  const auto& shapes = currentPageObject_->shapes;
  long best = -1;
  int bestEdge = 0;
  for (std::size_t i = 0; i < shapes.GetSize(); ++i) {
    const CShape& c = shapes[i];
    if (!IsEditableBox(c) || &c == focus) continue;
    // Only boxes that share some height with the focus box are reached sideways, and only those
    // that share some width up or down. Edges that merely touch do not count as shared.
    const bool rows = c.bottom > focus->top && c.top < focus->bottom;
    const bool columns = c.right > focus->left && c.left < focus->right;
    int edge = 0;
    bool nearer = false;
    switch (key) {
      case VK_LEFT:
        if (!rows || c.right > focus->left) continue;
        edge = c.right;
        // With the focus box starting at 100, boxes ending at 40 and 80 both qualify and 80 wins.
        // On equal edges the earlier shape stays.
        nearer = edge > bestEdge;
        break;
      case VK_RIGHT:
        if (!rows || c.left < focus->right) continue;
        edge = c.left;
        nearer = edge < bestEdge;
        break;
      case VK_UP:
        if (!columns || c.bottom > focus->top) continue;
        edge = c.bottom;
        nearer = edge > bestEdge;
        break;
      default:
        if (!columns || c.top < focus->bottom) continue;
        edge = c.top;
        nearer = edge < bestEdge;
        break;
    }
    // The first candidate is taken whatever its edge, since bestEdge means nothing until then.
    if (best < 0 || nearer) {
      best = static_cast<long>(i);
      bestEdge = edge;
    }
  }
  // The focus is packed as the page number counted from one in the high part and the shape index
  // in the low 16 bits: shape 5 on page index 2 is 0x30005.
  if (best >= 0) SetFocus(static_cast<unsigned long>(currentPage_ + 1) << 16 | static_cast<unsigned long>(best));
}

int CFormFiller::OnCharDown(unsigned character) {
  switch (character) {
    case kCopy: {
      const CShape* box = GetFocus();
      if (editWindow_ != nullptr || box == nullptr) return 1;
      std::string text;
      if (KeyHeld(VK_SHIFT)) {
        const char* irId = GetBoxIRID(box->boxId, static_cast<unsigned>(box->wideInstance));
        // With Shift held the box's identity is copied instead of its value; box 12 without an
        // IRID gives "t#12".
        text = irId != nullptr ? irId : "t#" + std::to_string(box->boxId);
      } else {
        const char* value = currentPageObject_->pool.GetText(box->textOffset);
        text = value != nullptr ? value : "";
        // Just one leading asterisk is dropped, so "*abc" is copied as "abc".
        if (!text.empty() && text.front() == '*') text.erase(0, 1);
      }
      if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QStringFromAnsi(text));
      return 1;
    }
    case VK_TAB:
    case VK_ESCAPE:
      return 0;
    case kPaste:
    case kCut:
      // Swallowed, so that these control characters do not reach HandleCharDown as typed text.
      return 1;
    case kUndo:
      if (editWindow_ != nullptr) StopEditing(0);
      return 1;
    default:
      HandleCharDown(character);
      return 1;
  }
}

void CFormFiller::OnLButtonDown(unsigned, POINT& point) {
  CShape* box = BoxFromPoint(point);
  if (!StopEditing(1)) return;
  // A read-only box taken with Ctrl+Alt keeps the focus: the next click edits it.
  const bool readOnly = box != nullptr && box != GetFocus() &&
                        (box->boxFlags & CShapeRecord::kReadOnly) != 0;
  if (box == nullptr || (readOnly && !(KeyHeld(VK_CONTROL) && KeyHeld(VK_MENU)))) {
    ::SetFocus(formWindow_);
    return;
  }
  if (box != GetFocus()) {
    // The index comes from pointer distance, which holds only while the box lies in the current
    // page's shape array.
    const auto shape = static_cast<unsigned long>(box - currentPageObject_->shapes.begin());
    SetFocus(static_cast<unsigned long>(currentPage_ + 1) << 16 | shape);
    return;
  }
  // Reached only when the clicked box already has the focus: the first click selects, the next
  // ticks or edits.
  if (IsTickBox(*box)) {
    ToggleValue();
  } else {
    StartEditing(0, &point);
  }
}

void CFormFiller::OnMouseMove(unsigned, POINT point) {
  if (::GetFocus() == nullptr && !IsPanning()) return;
  if (editWindow_ != nullptr && point.x >= editRect_.left && point.x < editRect_.right &&
      point.y >= editRect_.top && point.y < editRect_.bottom) {
    UnHighLightBoxes();
    return;
  }
  // Setting a running timer again would restart its 50 milliseconds, so steady movement would keep
  // putting the check off.
  if (!highlightTimerArmed_) {
    SetTimer(formWindow_, kHighlightTimer, 50, nullptr);
    highlightTimerArmed_ = 1;
  }
  HighLightBoxes(point);
}

void CFormFiller::CheckHighlight() {
  // A Windows timer repeats until killed; this makes it fire once for each arming. It notices a
  // pointer that has left the window, after which no more mouse moves arrive.
  KillTimer(formWindow_, kHighlightTimer);
  highlightTimerArmed_ = 0;
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(formWindow_, &point);
  RECT client{};
  GetClientRect(formWindow_, &client);
  const bool inside = point.x >= client.left && point.x < client.right && point.y >= client.top &&
                      point.y < client.bottom;
  if (!inside) UnHighLightBoxes();
}
