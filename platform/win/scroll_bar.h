#pragma once
// Scroll bars: the two a window may have of its own (SB_HORZ, SB_VERT), shown when its
// style holds WS_HSCROLL or WS_VSCROLL, and scroll-bar controls (SB_CTL), windows that
// are one bar. A window with a widget shows its own bars as Qt scroll bars along its
// right and bottom edges, outside its client area; a control whose widget is a
// QScrollBar shows its values there. The user's actions on either become WM_HSCROLL or
// WM_VSCROLL, sent to the window (own bars) or to the control's parent with the
// control's handle in lParam, followed by SB_ENDSCROLL.

#include "platform/win/types.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// Scroll codes, the low word of the wParam of WM_HSCROLL and WM_VSCROLL.
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x01;
constexpr UINT SIF_PAGE = 0x02;
constexpr UINT SIF_POS = 0x04;
constexpr UINT SIF_DISABLENOSCROLL = 0x08;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

// Fills what fMask asks for; FALSE for an invalid window or bar.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// Sets what fMask names. The page is kept within the range's size and the position
// within [min, max - max(page - 1, 0)]. A window's own bar is shown when it can scroll
// (max > min and page <= max - min) and hidden otherwise, unless SIF_DISABLENOSCROLL.
// Gives the position; 0 for an invalid window or bar.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// SB_HORZ, SB_VERT, SB_BOTH: the window's own bars, by their style bits; SB_CTL: the
// control window itself.
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
