/*
 * Shows a form in a window: creates it, routes its messages to this object and paints on request.
 * The first WM_CREATE to reach WindowMessage ties the two together, the window in formWindow_ and
 * the object in the window's user data, where ControlWndProc looks it up. The object also
 * registers as the document's pagesUser, so that ReleasePages can drop its references into the
 * pages before they go.
 */
#include "forms/form_filler.h"

#include "forms/message_widget.h"
#include "forms/quiltro_strings.h"
#include "platform/win/client_area.h"
#include "platform/win/cursor.h"
#include "platform/win/messages.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_long.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>

#include <string>

namespace {

constexpr char kClassName[] = "FormFillerView";

}  // namespace

CFormFiller::CFormFiller() : CFormInvisible(Mode{0}) {
  GetDocInfo()->pagesUser = this;
  displayedPageSize_ = GetPageSize();
  SetCurrentPage(0);
  zoom_ = 100;
  // Page sizes are in tenths of a millimetre, and 254 of those make an inch.
  unitsPerInch_ = 254;
  OnSetZoom();
}

CFormFiller::~CFormFiller() {
  // A window left behind would send its messages to an object that is gone.
  if (formWindow_ != nullptr) DestroyWindow(formWindow_);
  StopPanning();
  // The base class and its document outlive this part of the object, and must not call
  // ReleasePages on it any more.
  GetDocInfo()->pagesUser = nullptr;
}

int CFormFiller::Create(DWORD style, DWORD exStyle, int x, int y, int cx, int cy, HWND parent,
                        UINT id, const char* windowName) {
  // The class as first registered; one registered under the name elsewhere serves too.
  static std::string registeredName;
  if (registeredName.empty()) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = ControlWndProc;
    windowClass.hInstance = quiltro::QuiltroModule();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // The name is read back after this call, so one set here is the one registered and used for
    // later windows too.
    PreRegisterClass(windowClass);
    const std::string name = windowClass.lpszClassName ? windowClass.lpszClassName : "";
    WNDCLASSA existing;
    // On failure registeredName stays empty, so the next Create tries to register again.
    if (RegisterClassExA(&windowClass) == 0 && !GetClassInfoA(nullptr, name.c_str(), &existing)) {
      return 0;
    }
    registeredName = name;
  }

  const CREATESTRUCTA create{.lpCreateParams = this,
                             .hwndParent = parent,
                             .cy = cy,
                             .cx = cx,
                             .y = y,
                             .x = x,
                             .style = static_cast<LONG>(style),
                             .lpszName = windowName,
                             .lpszClass = registeredName.c_str(),
                             .dwExStyle = exStyle};
  // The window is this object's from its first message on.
  auto* widget = new MessageWidget;
  const HWND window = CreateWidgetWindow(widget, create, this);
  if (window == nullptr) return 0;
  // The desktop's wheel setting is told to the window, which reads it again; the
  // connection goes with the widget.
  QObject::connect(QGuiApplication::styleHints(), &QStyleHints::wheelScrollLinesChanged, widget,
                   [window] {
                     SendMessageA(window, WM_SETTINGCHANGE, SPI_SETWHEELSCROLLLINES, 0);
                   });
  // The page was selected while there was no window; it is dropped and selected again now that
  // there is one.
  if (currentPageObject_ != nullptr) {
    currentPageObject_ = nullptr;
    SetCurrentPage(currentPage_);
  }
  return 1;
}

// Without a rectangle the form fills its parent's client area, or gets a default place as a
// top-level window when there is no parent either.
int CFormFiller::DisplayForm(HWND parent, const RECT* rect) {
  RECT place{CW_USEDEFAULT, 0, CW_USEDEFAULT, 0};
  if (rect != nullptr) {
    place = *rect;
  } else if (parent != nullptr) {
    GetClientRect(parent, &place);
  }
  const DWORD style = parent != nullptr ? WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP : WS_OVERLAPPEDWINDOW;
  // CW_USEDEFAULT on the left is a mark and not an edge, so no size is worked out from it. A
  // rectangle of 10, 20, 110, 70 gives a window of 100 by 50 at 10, 20.
  const bool sized = place.left != CW_USEDEFAULT;
  return Create(style, 0, place.left, place.top, sized ? place.right - place.left : 0,
                sized ? place.bottom - place.top : 0, parent, 0, nullptr);
}

// The window goes before the pages it shows. Without a window nothing is freed, and the form stays
// loaded.
void CFormFiller::CloseView() {
  if (formWindow_ == nullptr) return;
  DestroyWindow(formWindow_);
  Free();
}

LRESULT CFormFiller::ControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* filler = reinterpret_cast<CFormFiller*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // The user data is null until WindowMessage has handled WM_CREATE; messages before that get the
  // default handling.
  if (filler == nullptr || filler->formWindow_ == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return filler->WindowProc(message, wParam, lParam);
}

// Only the first WM_CREATE binds a window, and it then goes on to WindowProc like any later
// message. Another window's messages never reach WindowProc from here.
LRESULT CFormFiller::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE && formWindow_ == nullptr) {
    formWindow_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  if (window != formWindow_) return DefWindowProcA(window, message, wParam, lParam);
  return WindowProc(message, wParam, lParam);
}

void CFormFiller::ReleasePages() {
  // Editing and highlights end first, while the boxes they refer to still exist.
  StopEditing(1);
  UnHighLightBoxes();
  currentPageObject_ = nullptr;
  // 0 is a valid page and shape index, so ~0u stands for no focus.
  focusPage_ = ~0u;
  focusShape_ = ~0u;
  palette_.clear();
  if (formWindow_ == nullptr) return;
  // With no page shown nothing scrolls; a load that brings pages shows the bars again.
  ShowScrollBars(false);
  InvalidatePage();
}

void CFormFiller::SetBackgroundColour(COLORREF colour) {
  backgroundColour_ = colour;
  InvalidatePage();
}

SIZE CFormFiller::GetPageSize(int displayed) const {
  return displayed ? displayedPageSize_ : GetPageSize();
}

void CFormFiller::SetDefaultLogoPath(const char* path) { GetDocInfo()->defaultLogoPath = path; }

void CFormFiller::InvalidatePage() {
  // FALSE asks for no erasing beforehand, so painting has to cover the background itself.
  if (formWindow_ != nullptr) InvalidateRect(formWindow_, nullptr, FALSE);
}

int CFormFiller::PrintForm(HWND owner, tagPDA* printDialog, bool inDocument) {
  // No box is left open in the editor while the base class prints.
  StopEditing(1);
  return CFormInvisible::PrintForm(owner, printDialog, inDocument);
}

void CFormFiller::OnReadOnlyStatusChanged(int readOnly) {
  // Only turning read-only on ends an edit; turning it off leaves the editor alone.
  if (readOnly) StopEditing(1);
  InvalidatePage();
  CFormInvisible::OnReadOnlyStatusChanged(readOnly);
}

void CFormFiller::PaintWindow() {
  // Painting on the widget is possible only inside its paint event.
  auto* widget = dynamic_cast<MessageWidget*>(WidgetFromHandle(formWindow_));
  if (widget == nullptr || widget->CurrentPaint() == nullptr) return;
  const QRect update = widget->CurrentPaint()->rect();
  // QRect's right and bottom are the last pixels inside, while a RECT's lie one past them: an
  // update 100 wide from 0 has right() 99 and a clip right of 100.
  const RECT clip{update.left(), update.top(), update.right() + 1, update.bottom() + 1};
  QPainter painter(widget);
  painter.setClipRect(update);
  Draw(painter, &clip);
}
