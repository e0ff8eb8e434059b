// The scroll bars over the page's canvas, the point of view they keep, and the wheel.

#include "forms/form_filler.h"
#include "platform/win/client_area.h"
#include "platform/win/messages.h"
#include "platform/win/scroll_bar.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

// Keeps both scroll bars in step with the page size, the zoom and the client area. Bar positions
// are in pixels, while pointOfView_ is the place in page units to hold at the middle of the
// window. RecalcScrollBars derives the positions from it, and RecalcPOV derives it from the
// positions after scrolling. Code that moves a bar through SetScrollPos therefore has to call
// RecalcPOV in the end, or the next recalculation brings the old place back.
LONG Truncate(double value) { return static_cast<LONG>(std::trunc(value)); }

// A bar without a window, or one that cannot be read, gives all zeros, which callers treat as
// nothing to scroll. The optional flag tells that case from a bar whose range really is empty.
SCROLLINFO ReadBar(const CFormFiller::ScrollBar& bar, bool* read = nullptr) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  const BOOL ok = bar.window != nullptr && GetScrollInfo(bar.window, bar.bar, &info);
  if (read != nullptr) *read = ok;
  return info;
}

// The last position a bar takes: the one that shows its last page.
int LastPosition(const SCROLLINFO& info) {
  // With a maximum of 1000 and a page of 300 the last position is 701. The inner limit keeps a
  // page of 0 from giving one more than the maximum.
  return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

}  // namespace

void CFormFiller::SetScrollBar(int bar, HWND control) {
  const int own = bar == 0 ? SB_HORZ : SB_VERT;
  scrollBars_[bar] = control != nullptr ? ScrollBar{control, SB_CTL} : ScrollBar{formWindow_, own};
  // The window's own bar is hidden while a separate control serves in its place, and shown again
  // when the control is taken away.
  if (formWindow_ != nullptr) ShowScrollBar(formWindow_, own, control == nullptr);
}

HWND CFormFiller::GetScrollBar(int bar) const {
  return scrollBars_[bar].bar == SB_CTL ? scrollBars_[bar].window : nullptr;
}

int CFormFiller::GetScrollPos(int bar) const { return ReadBar(scrollBars_[bar]).nPos; }

int CFormFiller::SetScrollPos(int bar, int pos, BOOL redraw) {
  const ScrollBar& serving = scrollBars_[bar];
  if (serving.window == nullptr) return 0;
  const int previous = GetScrollPos(bar);
  // Only the position is masked in, so range and page size stay. Neither the window's contents nor
  // the point of view moves with it.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(serving.window, serving.bar, &info, redraw);
  return previous;
}

void CFormFiller::ShowScrollBars(bool show) {
  for (const ScrollBar& bar : scrollBars_) {
    if (bar.window != nullptr) ShowScrollBar(bar.window, bar.bar, show);
  }
}

void CFormFiller::RecalcScrollBars() {
  // Showing or hiding a bar can send WM_SIZE, which calls this method again in the middle of a
  // round. The nested call leaves only a flag, so rounds follow one another instead of recursing.
  if (recalculating_) {
    recalculateAgain_ = true;
    return;
  }
  recalculating_ = true;
  // Showing or hiding a bar changes the client area, which may call for the other bar;
  // a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    recalculateAgain_ = false;
    RecalcScrollBarsOnce();
    // The limit on rounds also ends the case where two bars keep changing each other's room.
    if (!recalculateAgain_) break;
  }
  recalculating_ = false;
}

void CFormFiller::RecalcScrollBarsOnce() {
  StopEditing(1);
  // Without a page shown there is no canvas to scroll over.
  if (GetNumPages() == 0 || currentPageObject_ == nullptr || formWindow_ == nullptr) return;
  RECT client{};
  GetClientRect(formWindow_, &client);
  const LONG width = client.right;
  const LONG height = client.bottom;
  const double scaleX = ScaleX();
  const double scaleY = ScaleY();
  const int background = GetBackgroundSize();
  const POINT offset = CanvasOffset();

  // A page 2100 units wide with margins of 127 is 2354 units, or 889 pixels at 254 units and 96
  // pixels an inch.
  const LONG totalWidth = Truncate((displayedPageSize_.cx + 2 * background) / scaleX);
  const LONG totalHeight = Truncate((displayedPageSize_.cy + 2 * background) / scaleY);
  // Half the window is taken off to put the point of view in its middle. At the same scale, a
  // point of 1050 in a window 400 wide gives (127 + 1050 - 529) / 2.6458, cut to 244.
  const LONG across =
      Truncate((background + pointOfView_.x + offset.x - Truncate(width / 2 * scaleX)) / scaleX);
  const LONG down =
      Truncate((background + pointOfView_.y + offset.y - Truncate(height / 2 * scaleY)) / scaleY);
  RecalcScrollRange(&scrollBars_[0], width, totalWidth, across);
  RecalcScrollRange(&scrollBars_[1], height, totalHeight, down);
  bottomScrollPosition_ = totalHeight - height;
}

void CFormFiller::RecalcScrollRange(ScrollBar* bar, int page, int max, int pos) {
  if (bar->window == nullptr) return;
  SCROLLINFO info = ReadBar(*bar);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  if (page <= max) {
    info.nPage = static_cast<UINT>(page);
    info.nMax = max;
    info.nPos = std::max(pos, 0);
    ShowScrollBar(bar->window, bar->bar, TRUE);
  } else {
    // The whole length fits, so the range is emptied; the scroll handlers take a range of 0 to 0
    // as nothing to do.
    info.nPage = 0;
    info.nMax = 0;
  }
  SetScrollInfo(bar->window, bar->bar, &info, TRUE);
}

void CFormFiller::RecalcPOV(int which) {
  if (formWindow_ == nullptr) return;
  RECT client{};
  GetClientRect(formWindow_, &client);
  const int background = GetBackgroundSize();
  const POINT offset = CanvasOffset();
  // 0 stands for the horizontal bar, 1 for the vertical and 3 for both.
  if (which == 0 || which == 3) {
    const double scale = ScaleX();
    pointOfView_.x = Truncate(
        (client.right / 2 - Truncate((background + offset.x) / scale) + GetScrollPos(0)) * scale);
  }
  if (which == 1 || which == 3) {
    const double scale = ScaleY();
    pointOfView_.y = Truncate(
        (client.bottom / 2 - Truncate((background + offset.y) / scale) + GetScrollPos(1)) * scale);
  }
  if (!IsPanning()) UpdateHighlight();
}

void CFormFiller::HandleScrollMessage(int bar, unsigned code, long) {
  StopEditing(1);
  bool read = false;
  const SCROLLINFO info = ReadBar(scrollBars_[bar], &read);
  if (!read || (info.nMin == 0 && info.nMax == 0)) return;
  const int page = static_cast<int>(info.nPage);
  int position = info.nPos;
  const WORD action = LOWORD(code);
  switch (action) {
    case SB_LINEUP: position -= page / 10; break;
    case SB_LINEDOWN: position += page / 10; break;
    // A page step moves four fifths of the page, so 400 of 500 pixels, and keeps the last fifth in
    // sight; a line step moves a tenth.
    case SB_PAGEUP: position -= page * 4 / 5; break;
    case SB_PAGEDOWN: position += page * 4 / 5; break;
    case SB_THUMBTRACK: position = HIWORD(code); break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    // Nothing moves here, but the point of view held back during a thumb drag is set further down.
    case SB_ENDSCROLL: break;
    default: return;
  }
  // SB_BOTTOM asks for the full maximum and is brought back here to the last position that shows a
  // full page.
  position = std::clamp(position, info.nMin, LastPosition(info));
  // Contents move against the bar: going from 120 to 170 gives -50, which shifts them up or left.
  const int moved = info.nPos - position;
  ScrollWindowEx(formWindow_, bar == 0 ? moved : 0, bar == 1 ? moved : 0, nullptr, nullptr, nullptr,
                 nullptr, SW_INVALIDATE);
  SetScrollPos(bar, position, TRUE);
  // While the thumb is dragged the point of view stays; the drag's end sets it.
  if (action != SB_THUMBTRACK) RecalcPOV(bar);
  // Painting waits until the new position is set, because the conversions between page and client
  // read it from the bar.
  UpdateWindow(formWindow_);
}

int CFormFiller::GetScrollLines(int reread) {
  static bool read = false;
  static int lines = 3;
  if (reread || !read) {
    // Without a QApplication the previous count stays, which is 3 at first.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
      lines = QApplication::wheelScrollLines();
    }
    read = true;
  }
  return lines;
}

int CFormFiller::OnScroll(short delta, POINT) {
  const int lines = GetScrollLines(0);
  const SCROLLINFO info = ReadBar(scrollBars_[1]);
  if (info.nMin == 0 && info.nMax == 0) return 1;
  const int page = static_cast<int>(info.nPage);
  // Rolling away from the user gives a positive delta but must lower the position, hence the
  // minus: 120 at 3 lines gives -3.
  const int notches = MulDiv(-delta, lines, 120);
  const int step = page / 10;
  int amount = step * notches;
  // However many lines are set, a tenth of the page stays in sight: for a page of 500 the move is
  // at most 450.
  amount = notches >= 0 ? std::min(amount, page - step) : std::max(amount, step - page);
  if (lines == -1) {
    amount = delta > 0 ? -(page - step) : page - step;
  } else {
    amount = std::min(amount, page);
  }
  // The wheel stops short of the last page; where even that lies before the start
  // (a page as large as the range) it stays put.
  const int last = info.nMax - page - 1;
  if (last < 0) return 1;
  const int position = std::clamp(info.nPos + amount, 0, last);
  // Returning 1 at the end of the range still claims the wheel, so OnRegisteredMouseWheel does not
  // offer it to the parents.
  if (position == info.nPos) return 1;
  SetScrollPos(1, position, TRUE);
  RecalcPOV(1);
  if (!IsPanning()) UpdateHighlight();
  InvalidatePage();
  return 1;
}
