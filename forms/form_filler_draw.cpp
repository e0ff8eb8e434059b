// Painting the form window: the canvas's background and the page on it.

#include "forms/form_filler.h"
#include "platform/win/colors.h"

#include <QPainter>

void CFormFiller::Draw(QPainter& painter, const RECT* clip) {
  const QRect area(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1));
  painter.fillRect(area, QColorFromRef(GetBackGroundColor()));
  if (currentPageObject_ == nullptr) return;
  RECT page{0, 0, displayedPageSize_.cx, displayedPageSize_.cy};
  PageToClient(page);
  painter.fillRect(QRect(QPoint(page.left, page.top), QPoint(page.right - 1, page.bottom - 1)),
                   Qt::white);
}
