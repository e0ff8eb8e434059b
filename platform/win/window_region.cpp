/*
 * Carries a QRegion behind the HRGN handle: one call allocates it, the other applies it as a
 * widget's mask and deletes it.
 */
#include "platform/win/window_region.h"

#include "platform/win/widget_window.h"

#include <QRegion>
#include <QWidget>

#include <memory>

struct HRGN__ {
  QRegion region;
};

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return new HRGN__{QRegion(left, top, right - left, bottom - top, QRegion::Ellipse)};
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  // Must precede the unique_ptr, which would free a region the caller still owns.
  if (!IsWindow(window)) return 0;
  // The widget keeps its own copy of the shape.
  const std::unique_ptr<HRGN__> taken(region);
  if (QWidget* widget = WidgetFromHandle(window)) {
    if (taken) {
      widget->setMask(taken->region);
    } else {
      widget->clearMask();
    }
  }
  return 1;
}
