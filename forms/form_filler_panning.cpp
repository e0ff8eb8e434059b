// Panning with the middle button, and the old systems' wheel message.

#include "forms/form_filler.h"
#include "forms/pan_window.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/window_long.h"

#include <algorithm>
#include <utility>

namespace {

bool HasScrollBar(HWND window) {
  return (static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

// Whether the bar can be read and has a range to move in.
bool CanScroll(const CFormFiller::ScrollBar& bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  return bar.window != nullptr && GetScrollInfo(bar.window, bar.bar, &info) && info.nMax != 0;
}

}  // namespace

void CFormFiller::StartPanning() {
  POINT anchor;
  GetCursorPos(&anchor);
  if (!HasScrollBar(formWindow_)) return;
  const int mode = (CanScroll(scrollBars_[0]) ? kPanHorizontal : 0) |
                   (CanScroll(scrollBars_[1]) ? kPanVertical : 0);
  if (mode == 0) return;
  panWindow_ = CreatePanWindow(formWindow_, mode, anchor);
}

void CFormFiller::StopPanning() {
  // Cleared first: destroying the window ends the pan again.
  if (HWND window = std::exchange(panWindow_, nullptr)) DestroyWindow(window);
}

void CFormFiller::OnPanStep(int dx, int dy) {
  if (!HasScrollBar(formWindow_)) return;
  const int movedAcross = DoScrollPan(0, dx / 16);
  const int movedDown = DoScrollPan(1, dy / 16);
  if (movedAcross || movedDown) UpdateWindow(formWindow_);
}

int CFormFiller::DoScrollPan(int bar, int delta) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  const ScrollBar& serving = scrollBars_[bar];
  if (serving.window == nullptr || !GetScrollInfo(serving.window, serving.bar, &info)) return 0;
  // A pan stops short of the last page; where even that lies before the start it
  // stays put.
  const int last = info.nMax - static_cast<int>(info.nPage) - 1;
  if (last < 0) return 0;
  const int position = std::clamp(info.nPos + delta, 0, last);
  if (position == info.nPos) return 0;
  HandleScrollMessage(bar, MAKELONG(SB_THUMBTRACK, static_cast<WORD>(position)), 0);
  return 1;
}

LRESULT CFormFiller::OnRegisteredMouseWheel(WPARAM delta, LPARAM lParam) {
  WORD keys = 0;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  const WPARAM wheel = MAKEWPARAM(keys, static_cast<WORD>(delta));
  HWND focus = ::GetFocus();
  if (focus == nullptr) return SendMessageA(formWindow_, WM_MOUSEWHEEL, wheel, lParam);
  // Offered to the focus window and then up its parents, until one takes it.
  for (HWND window = focus; window != nullptr; window = GetParent(window)) {
    if (SendMessageA(window, WM_MOUSEWHEEL, wheel, lParam) != 0) break;
  }
  return 0;
}
