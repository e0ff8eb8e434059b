// The form window's messages, and what the window's virtual operations do unless a
// host overrides them.

#include "forms/form_filler.h"
#include "forms/pan_messages.h"
#include "platform/win/colors.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/timer.h"
#include "platform/win/window_long.h"

#include <cstdio>

namespace {

// Hands the window's messages to their handlers and gives the overridable operations their default
// behaviour. WM_CREATE prepares the bars and the point of view, and WM_NCDESTROY clears the window
// handle, on which many methods test whether there is a window. Keys and mouse buttons end a
// running pan before they act. The wheel goes through OnMouseWheel, which picks scrolling or one
// of the zooms. The timer number has to match the one the mouse code arms.
constexpr UINT_PTR kHighlightTimer = 1;

// Mouse points are the two halves of lParam, taken unsigned.
POINT PointOf(LPARAM lParam) {
  return {LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))};
}

}  // namespace

LRESULT CFormFiller::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = DefaultWindowProc(message, wParam, lParam);
      // Returning -1 from WM_CREATE makes the creation of the window fail, as does a 0 from
      // OnViewCreate below.
      if (result == -1) return result;
      // Bars and point of view are set before ShowScrollBar, which can send WM_SIZE and so start a
      // recalculation that reads them.
      scrollBars_[0] = {formWindow_, SB_HORZ};
      scrollBars_[1] = {formWindow_, SB_VERT};
      pointOfView_ = {displayedPageSize_.cx / 2, 0};
      ShowScrollBar(formWindow_, SB_BOTH, TRUE);
      return OnViewCreate() ? 0 : -1;
    }
    case WM_DESTROY:
      // Child windows still exist during WM_DESTROY, so an open editor can still hand over its
      // text.
      StopEditing(1);
      return 0;
    case WM_SIZE:
      RecalcScrollBars();
      return 0;
    case WM_SETFOCUS:
      // The focus returns to where work stopped: the open editor if there is one, otherwise the
      // focus box, which is redrawn. Without a focus box one is chosen.
      if (!HasFocusBox()) {
        GiveFocusToBestBox();
      } else if (editWindow_ != nullptr) {
        ::SetFocus(editWindow_);
      } else {
        InvalidateFocusShape();
      }
      return 0;
    case WM_KILLFOCUS:
      InvalidateFocusShape();
      UnHighLightBoxes();
      StopPanning();
      return 0;
    case WM_PAINT:
      PaintWindow();
      return 0;
    case WM_SETTINGCHANGE:
      GetScrollLines(1);
      return 0;
    case WM_WINDOWPOSCHANGING:
      return OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_NCDESTROY: {
      // The timer is killed while the handle is still valid.
      if (highlightTimerArmed_) KillTimer(formWindow_, kHighlightTimer);
      highlightTimerArmed_ = 0;
      const LRESULT result = DefaultWindowProc(message, wParam, lParam);
      // The pan window went with its parent.
      panWindow_ = nullptr;
      // Cleared only after the default procedure has run, since DefaultWindowProc passes this
      // handle on.
      formWindow_ = nullptr;
      return result;
    }
    case WM_GETDLGCODE:
      // In a dialog, Tab, Enter, Escape and the arrows would otherwise be used for moving between
      // controls and not reach OnKeyDown.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      StopPanning();
      if (!OnKeyDown(static_cast<unsigned>(wParam), lParam)) {
        return DefaultWindowProc(message, wParam, lParam);
      }
      return 0;
    case WM_CHAR:
      StopPanning();
      if (!OnCharDown(static_cast<unsigned>(wParam))) return DefaultWindowProc(message, wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      UnHighLightBoxes();
      StopPanning();
      return DefaultWindowProc(message, wParam, lParam);
    case WM_TIMER:
      if (wParam == kHighlightTimer) CheckHighlight();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      HandleScrollMessage(message == WM_HSCROLL ? 0 : 1, static_cast<unsigned>(wParam),
                          static_cast<long>(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<unsigned>(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN: {
      StopPanning();
      POINT point = PointOf(lParam);
      OnLButtonDown(static_cast<unsigned>(wParam), point);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      POINT point = PointOf(lParam);
      OnLButtonDblClk(static_cast<unsigned>(wParam), point);
      return 0;
    }
    case WM_RBUTTONDOWN:
      StopPanning();
      return 0;
    case WM_MBUTTONDOWN:
      // An earlier pan has to end first, because StartPanning overwrites panWindow_ and the old
      // pan window would lose its owner.
      StopPanning();
      StartPanning();
      return 0;
    case WM_MOUSEWHEEL: {
      StopEditing(1);
      StopPanning();
      const WORD keys = LOWORD(static_cast<DWORD>(wParam));
      const auto style = static_cast<DWORD>(GetWindowLongPtrA(formWindow_, GWL_STYLE));
      // Without scroll bars a plain wheel has nothing to move, but Shift and Ctrl still zoom. The
      // 0 lets OnRegisteredMouseWheel offer the wheel to the parents.
      if ((style & (WS_HSCROLL | WS_VSCROLL)) == 0 && (keys & (MK_SHIFT | MK_CONTROL)) == 0) return 0;
      // The high word is read as signed: 0xFF88 is -120, one notch towards the user.
      return OnMouseWheel(keys, static_cast<short>(HIWORD(static_cast<DWORD>(wParam))),
                          PointOf(lParam));
    }
    case kPanStepMessage:
      OnPanStep(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case kPanEndMessage:
      StopPanning();
      return 0;
    default:
      return DefaultWindowProc(message, wParam, lParam);
  }
}

LRESULT CFormFiller::DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(formWindow_, message, wParam, lParam);
}

void CFormFiller::PreRegisterClass(WNDCLASSEXA&) {}

COLORREF CFormFiller::GetBackGroundColor() { return GetSysColor(COLOR_APPWORKSPACE); }

// In page units, on each side of the page; at zoom 100, with 254 units an inch, this is half an
// inch.
int CFormFiller::GetBackgroundSize() { return 127; }

void CFormFiller::OnSetZoom() {
  if (formWindow_ == nullptr) return;
  StopEditing(1);
  UpdateHighlight();
  InvalidatePage();
}

int CFormFiller::OnPreFocusChange(int, int) { return 1; }

void CFormFiller::OnFocusChange(int, int) {}

void CFormFiller::OnRButtonDown(unsigned, POINT&) {}

void CFormFiller::OnLButtonDblClk(unsigned, POINT&) {}

void CFormFiller::OnContextMenu(POINT&) {}

int CFormFiller::OnWindowPosChanging(WINDOWPOS* position) {
  // The editor is closed before the window disappears, while its box is still shown.
  if (position != nullptr && (position->flags & SWP_HIDEWINDOW) && IsEditing()) StopEditing(1);
  return 0;
}

void CFormFiller::RequestForText(int id, int instance, CBoxText& text) {
  // The longest text, with two numbers of 11 characters, takes 30 bytes including the end mark.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "Box #%d i%d", id, instance);
  text = buffer;
}

int CFormFiller::OnViewCreate() {
  // A form without pages has no canvas, so its bars stay hidden until OnFormLoaded shows them.
  ShowScrollBars(GetNumPages() > 0);
  return 1;
}

void CFormFiller::ViewClosing(int) {}

int CFormFiller::OnMouseWheel(unsigned keys, short delta, POINT point) {
  // Shift is tested first, so it wins when both keys are held.
  if (keys & MK_SHIFT) return OnDataZoom(delta, point);
  if (keys & MK_CONTROL) {
    OnZoom(delta, point);
    return 0;
  }
  return OnScroll(delta, point);
}

int CFormFiller::OnDataZoom(short, POINT) { return 0; }

int CFormFiller::OnZoom(short delta, POINT) {
  // Only the direction counts: each message changes the zoom by 10, whatever the size of delta,
  // and SetZoom keeps it between 25 and 400.
  SetZoom(delta >= 0 ? zoom_ + 10 : zoom_ - 10);
  return 0;
}
