// Page units and client pixels, and the zoom between them.

#include "forms/form_filler.h"
#include "platform/win/client_area.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts between page units and client pixels and chooses the zoom that links them. SetZoom
// turns a zoom percentage into unitsPerInch_, from which ScaleX and ScaleY give page units per
// pixel. Both conversions also add the margin, the page's canvas offset and the scroll positions.
// The fitting methods reduce to a rectangle in page units, which ZoomInTo turns into a zoom for
// SetZoom to clamp and apply.
constexpr unsigned kSmallestZoom = 25;
constexpr unsigned kLargestZoom = 400;

// Conversions truncate toward zero.
LONG Truncate(double value) { return static_cast<LONG>(std::trunc(value)); }

}  // namespace

double CFormFiller::ScaleX() const {
  return static_cast<double>(unitsPerInch_) / ScreenPixelsPerInch().x;
}

double CFormFiller::ScaleY() const {
  return static_cast<double>(unitsPerInch_) / ScreenPixelsPerInch().y;
}

POINT CFormFiller::CanvasOffset() const {
  if (currentPageObject_ == nullptr) return {0, 0};
  return {currentPageObject_->canvasX, currentPageObject_->canvasY};
}

void CFormFiller::PageToClient(POINT* points, int count) {
  const int background = GetBackgroundSize();
  const POINT offset = CanvasOffset();
  const double scaleX = ScaleX();
  const double scaleY = ScaleY();
  const int across = GetScrollPos(0);
  const int down = GetScrollPos(1);
  for (int i = 0; i < count; ++i) {
    // At 254 units and 96 pixels an inch, margin 127, no offset and scroll 10, page x 100 gives
    // 227 / 2.6458 = 85.8, cut to 85, so 75. ClientToPage turns 75 back into 97: a round trip can
    // lose a few units.
    points[i].x = Truncate((background + offset.x + points[i].x) / scaleX) - across;
    points[i].y = Truncate((background + offset.y + points[i].y) / scaleY) - down;
  }
}

void CFormFiller::PageToClient(RECT& rect) {
  // A RECT is laid out as two POINTs, left-top and then right-bottom, so both corners convert in
  // one call.
  PageToClient(reinterpret_cast<POINT*>(&rect), 2);
}

void CFormFiller::ClientToPage(POINT* points, int count) {
  const int background = GetBackgroundSize();
  const POINT offset = CanvasOffset();
  const double scaleX = ScaleX();
  const double scaleY = ScaleY();
  const int across = GetScrollPos(0);
  const int down = GetScrollPos(1);
  for (int i = 0; i < count; ++i) {
    points[i].x = Truncate((points[i].x + across) * scaleX) - offset.x - background;
    points[i].y = Truncate((points[i].y + down) * scaleY) - offset.y - background;
  }
}

void CFormFiller::ClientToPage(RECT& rect) {
  ClientToPage(reinterpret_cast<POINT*>(&rect), 2);
}

void CFormFiller::SetZoom(unsigned zoom) {
  zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  // Zoom 100 gives 254 units an inch and zoom 400 gives 63, cut from 63.5. This must be set before
  // the scroll bars are recalculated, since they read it through the scales.
  unitsPerInch_ = static_cast<unsigned>(25400.0 / zoom);
  if (formWindow_ != nullptr) RecalcScrollBars();
  OnSetZoom();
}

void CFormFiller::ZoomIn(unsigned step) { SetZoom(zoom_ + step); }

// The zoom is unsigned, so a step as large as the zoom goes to 0, which SetZoom raises to 25,
// rather than wrapping round.
void CFormFiller::ZoomOut(unsigned step) { SetZoom(zoom_ > step ? zoom_ - step : 0); }

void CFormFiller::ZoomInTo(const RECT* rect, int centre) {
  const int background = GetBackgroundSize();
  const POINT offset = CanvasOffset();
  // Page coordinates start inside the margin, so the canvas begins at a negative position.
  RECT canvas{-(background + offset.x), -(background + offset.y), 0, 0};
  canvas.right = canvas.left + displayedPageSize_.cx + 2 * background;
  canvas.bottom = canvas.top + displayedPageSize_.cy + 2 * background;
  const RECT within{std::max(canvas.left, rect->left), std::max(canvas.top, rect->top),
                    std::min(canvas.right, rect->right), std::min(canvas.bottom, rect->bottom)};
  const LONG width = within.right - within.left;
  const LONG height = within.bottom - within.top;
  // A rectangle that misses the canvas gives nothing to zoom to.
  if (width <= 0 || height <= 0) return;

  RECT client{};
  if (formWindow_ != nullptr) GetClientRect(formWindow_, &client);
  const POINT perInch = ScreenPixelsPerInch();
  // The client size in units at zoom 100: 960 pixels at 96 an inch make 2540, so a rectangle 1270
  // wide gives zoom 200.
  const LONG clientWidth = client.right * 254 / perInch.x;
  const LONG clientHeight = client.bottom * 254 / perInch.y;
  const auto zoomX = static_cast<unsigned>(clientWidth * 100.0 / width);
  const auto zoomY = static_cast<unsigned>(clientHeight * 100.0 / height);
  // Set before SetZoom, whose scroll bar recalculation centres the window on this point.
  if (centre) pointOfView_ = {within.left + width / 2, within.top + height / 2};
  SetZoom(std::min(zoomX, zoomY));
}

void CFormFiller::ZoomToFitPage(int widthOnly, int pageOnly) {
  const int background = GetBackgroundSize();
  const POINT offset = CanvasOffset();
  RECT rect;
  if (pageOnly) {
    rect.left = -offset.x;
    rect.right = rect.left + displayedPageSize_.cx;
  } else {
    rect.left = -(background + offset.x);
    rect.right = rect.left + displayedPageSize_.cx + 2 * background;
  }
  if (widthOnly) {
    // A strip one unit high makes the vertical ratio huge, so the smaller zoom, the one for the
    // width, wins.
    rect.top = pointOfView_.y;
    rect.bottom = rect.top + 1;
  } else {
    rect.top = -(background + offset.y);
    rect.bottom = rect.top + displayedPageSize_.cy + 2 * background;
  }
  ZoomInTo(&rect, 0);
}

void CFormFiller::ZoomToFitPage(int widthOnly) { ZoomToFitPage(widthOnly, 0); }

void CFormFiller::FitFormToWindow(int whole) { ZoomToFitPage(!whole, 0); }

void CFormFiller::FitFormToWindow(int whole, int pageOnly) { ZoomToFitPage(!whole, pageOnly); }
