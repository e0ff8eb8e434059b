/*
 * Shows a one-line message, with an optional icon, as a raised panel centred in its parent window.
 * The constructor measures the text and creates a child window around a MessageFace, which holds
 * no content itself: its paintEvent calls back to OnPaint of the CMessageWnd, where the text, icon
 * and font are kept. The CMessageWnd must therefore outlive the face, and its destructor destroys
 * the window.
 */
#include "util/message_wnd.h"

#include "platform/win/colors.h"
#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int kMargin = 50;
constexpr int kIconRoom = 40;
constexpr int kIconLeft = 14;
constexpr int kIconSize = 32;

class MessageFace final : public QWidget {
 public:
  explicit MessageFace(const CMessageWnd& owner) : owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    owner_.OnPaint(painter);
  }

 private:
  const CMessageWnd& owner_;
};

// A one-pixel line from `from` up to but not including `to`, as a pen moves.
void LineTo(QPainter& painter, QPoint& from, QPoint to, COLORREF colour) {
  // drawLine paints both ends, so the end is pulled back by one pixel: from (0,9) to (0,0) the
  // step is (0,-1) and rows 9 to 1 are painted.
  const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
  painter.setPen(QColorFromRef(colour));
  if (from != to) painter.drawLine(from, to - step);
  from = to;
}

// Up the left and along the top in one colour, down the right and back along the
// bottom in the other.
void RaisedPath(QPainter& painter, const QRect& r, COLORREF light, COLORREF dark) {
  QPoint pen(r.left(), r.bottom());
  LineTo(painter, pen, r.topLeft(), light);
  LineTo(painter, pen, r.topRight(), light);
  LineTo(painter, pen, r.bottomRight(), dark);
  LineTo(painter, pen, r.bottomLeft(), dark);
}

}  // namespace

CMessageWnd::CMessageWnd(HWND parent, std::string_view text, const QIcon& icon)
    : text_(text), icon_(icon) {
  QWidget* parentWidget = WidgetFromHandle(parent);
  const double dpiY = parentWidget ? parentWidget->logicalDpiY() : 96.0;
  font_.setFamily(QStringLiteral("MSSansSerif"));
  // A 10-point font in pixels, 72 points to the inch: 96 dpi gives 13.3, cut to 13.
  font_.setPixelSize(static_cast<int>(10 * dpiY / 72));

  const QFontMetrics metrics(font_);
  const QString shown = QStringFromAnsi(text_);
  const int width = metrics.horizontalAdvance(shown) + kMargin + (icon_.isNull() ? 0 : kIconRoom);
  const int height = metrics.height() + kMargin;
  // Without a parent the area is the message's own size, which puts x and y at 0.
  const QSize area = parentWidget ? parentWidget->size() : QSize(width, height);

  CREATESTRUCT create{.hwndParent = parent,
                      .cy = height,
                      .cx = width,
                      .y = (area.height() - height) / 2,
                      .x = (area.width() - width) / 2,
                      .style = static_cast<LONG>(WS_CHILD | WS_VISIBLE)};
  if (CreateWidgetWindowFor(new MessageFace(*this), create)) GetWidget()->update();
}

CMessageWnd::~CMessageWnd() {
  // A handle that is already null has no window left to destroy.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CMessageWnd::OnPaint(QPainter& painter) const {
  const QWidget* face = GetWidget();
  if (face == nullptr) return;
  // The border runs along the last column and row, which the face leaves out.
  const QRect r = face->rect();
  painter.fillRect(r.adjusted(0, 0, -1, -1), QColorFromRef(GetSysColor(COLOR_BTNFACE)));
  RaisedPath(painter, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  // The second bevel lies one pixel inside the first.
  RaisedPath(painter, r.adjusted(1, 1, -1, -1), GetSysColor(COLOR_3DLIGHT),
             GetSysColor(COLOR_BTNSHADOW));

  QRect textArea = face->rect();
  if (!icon_.isNull()) {
    icon_.paint(&painter, QRect(kIconLeft, (face->height() - kIconSize) / 2, kIconSize, kIconSize));
    // The room added to the width for the icon is taken off again here, so the text is centred in
    // what remains beside it.
    textArea.setLeft(textArea.left() + kIconRoom);
  }
  painter.setFont(font_);
  painter.setPen(QColorFromRef(GetSysColor(COLOR_WINDOWTEXT)));
  painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, QStringFromAnsi(text_));
}
