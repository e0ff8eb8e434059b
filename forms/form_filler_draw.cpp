// Painting the form window: the canvas's background, the page's shadow and the page.

#include "forms/form_filler.h"
#include "forms/page_painter.h"
#include "forms/render_context.h"
#include "forms/windows_palette.h"
#include "util/drawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Measured in screen pixels: Draw multiplies it by the page units per pixel, so the shadow keeps
// about this width at any zoom.
constexpr int kShadowPixels = 5;
constexpr COLORREF kShadow = 0x000000;
constexpr COLORREF kPaper = 0xFFFFFF;

LONG Truncate(double value) { return static_cast<LONG>(std::trunc(value)); }

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

// Built on the first call that finds a page, then reused while it holds entries. With no pages the
// empty vector is returned and a later call tries again.
const std::vector<COLORREF>& CFormFiller::GetWindowsPalette() {
  if (palette_.empty() && GetNumPages() > 0) {
    palette_ = BuildFormPalette(*GetDocInfo(), GetBackGroundColor());
  }
  return palette_;
}

// A true-colour device selects no palette, and Qt anchors brush patterns to the page's
// origin itself.
void CFormFiller::Draw(QPainter& painter, const RECT* clip) {
  const COLORREF background = GetBackGroundColor();
  painter.save();
  // Nothing outside the area asked for changes, however far a shape reaches.
  painter.setClipRect(QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
  if (currentPageObject_ == nullptr) {
    FillSolidRect(painter, *clip, background);
    painter.restore();
    return;
  }
  {
    // The context lives in this inner block so that it is gone before painter.restore() runs.
    const auto unitsPerInch = static_cast<int>(unitsPerInch_);
    CRenderContext context(painter, *GetDocInfo(), *currentPageObject_, unitsPerInch,
                           RenderTarget::Screen);
    const double scaleX = context.ScaleX();
    const double scaleY = context.ScaleY();
    const int margin = GetBackgroundSize();
    const POINT offset = CanvasOffset();
    // The shift from page pixels to client pixels. With a scroll position of 30, a margin of 20,
    // no canvas offset and 2 units per pixel, ox is 30 - 10 = 20, so page position 0 lands at
    // client pixel -20.
    const LONG ox = GetScrollPos(0) - Truncate((margin + offset.x) / scaleX);
    const LONG oy = GetScrollPos(1) - Truncate((margin + offset.y) / scaleY);
    const QPaintDevice& device = *painter.device();
    context.SetMapping(QPoint(-ox, -oy), QSize(unitsPerInch, unitsPerInch),
                       QSize(device.logicalDpiX(), device.logicalDpiY()));

    // From here on in page units.
    const RECT area{Truncate((clip->left + ox - 1) * scaleX), Truncate((clip->top + oy - 1) * scaleY),
                    Truncate((clip->right + ox + 1) * scaleX),
                    Truncate((clip->bottom + oy + 1) * scaleY)};
    // Shape coordinates start at the canvas offset, so an offset of 100 puts the paper's left edge
    // at -100.
    const RECT page{-offset.x, -offset.y, displayedPageSize_.cx - offset.x,
                    displayedPageSize_.cy - offset.y};
    // Order matters: background, shadow, paper, then shapes, each painted over the one before.
    FillSolidRect(painter, area, background);
    const LONG shadowX = Truncate(kShadowPixels * scaleX);
    const LONG shadowY = Truncate(kShadowPixels * scaleY);
    // This strip takes in the bottom right corner; the one below it stops at page.right, so the
    // two meet without overlapping.
    FillSolidRect(painter, RECT{page.right, page.top + shadowY, page.right + shadowX, page.bottom + shadowY},
                  kShadow);
    FillSolidRect(painter, RECT{page.left + shadowX, page.bottom, page.right, page.bottom + shadowY},
                  kShadow);
    const RECT onPage{std::max(area.left, page.left), std::max(area.top, page.top),
                      std::min(area.right, page.right), std::min(area.bottom, page.bottom)};
    // A clip that touches only background or shadow gives crossed edges here, and the page is not
    // painted at all.
    if (!IsEmpty(onPage)) {
      FillSolidRect(painter, onPage, kPaper);
      context.focusBox = HasFocusBox() ? &currentPageObject_->shapes[focusShape_] : nullptr;
      context.editing = IsEditing() != 0;
      PaintPage(context, area);
    }
  }
  painter.restore();
}
