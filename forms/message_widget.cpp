#include "forms/message_widget.h"

#include "platform/win/client_area.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_text.h"
#include "platform/win/window_table.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

namespace {

LPARAM PointParameter(QPointF point) {
  const QPoint at = point.toPoint();
  return MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
}

}  // namespace

MessageWidget::MessageWidget(Qt::FocusPolicy focus) {
  setFocusPolicy(focus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Qt composes dead keys and compose sequences, and passes an input method's text, only
  // to a widget that takes input methods: a character so composed is then typed as one
  // key's would be. Keys outside a composition, the commands among them, still come as
  // key presses.
  setAttribute(Qt::WA_InputMethodEnabled);
}

HWND MessageWidget::Window() {
  // Handles are never given twice, so the one found first stays this widget's.
  if (window_ == nullptr) window_ = WindowFromWidget(this);
  return window_;
}

LRESULT MessageWidget::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(Window(), message, wParam, lParam);
}

void MessageWidget::paintEvent(QPaintEvent* event) {
  currentPaint_ = event;
  Send(WM_PAINT, 0, 0);
  currentPaint_ = nullptr;
}

void MessageWidget::resizeEvent(QResizeEvent*) {
  RECT client{};
  GetClientRect(Window(), &client);
  Send(WM_SIZE, SIZE_RESTORED,
       MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

void MessageWidget::hideEvent(QHideEvent*) {
  WINDOWPOS position{};
  position.hwnd = Window();
  position.flags = SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  Send(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
}

void MessageWidget::focusInEvent(QFocusEvent*) { Send(WM_SETFOCUS, 0, 0); }

void MessageWidget::focusOutEvent(QFocusEvent*) { Send(WM_KILLFOCUS, 0, 0); }

void MessageWidget::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  if (const int virtualKey = VirtualKeyFromQt(event->key())) {
    Send(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 0);
  }
  if (alt) return;
  // Ctrl with a letter types that letter's control character; with any other key (the
  // zoom keys among them) it types nothing.
  if (event->modifiers() & Qt::ControlModifier) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      Send(WM_CHAR, static_cast<WPARAM>(key - Qt::Key_A + 1), 0);
    }
    return;
  }
  Type(event->text());
}

void MessageWidget::inputMethodEvent(QInputMethodEvent* event) { Type(event->commitString()); }

void MessageWidget::Type(const QString& text) {
  // A character the window's single-byte set cannot hold is refused, as an edit refuses
  // one, rather than typed as some other byte.
  if (!AnsiHolds(text)) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  for (unsigned char character : AnsiFromQString(text)) Send(WM_CHAR, character, 0);
}

void MessageWidget::mousePressEvent(QMouseEvent* event) {
  UINT message = 0;
  switch (event->button()) {
    case Qt::LeftButton: message = WM_LBUTTONDOWN; break;
    case Qt::RightButton: message = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: message = WM_MBUTTONDOWN; break;
    default: return;
  }
  Send(message, MouseKeys(event->buttons(), event->modifiers()), PointParameter(event->position()));
}

void MessageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return mousePressEvent(event);
  Send(WM_LBUTTONDBLCLK, MouseKeys(event->buttons(), event->modifiers()),
       PointParameter(event->position()));
}

void MessageWidget::mouseMoveEvent(QMouseEvent* event) {
  Send(WM_MOUSEMOVE, MouseKeys(event->buttons(), event->modifiers()),
       PointParameter(event->position()));
}

void MessageWidget::wheelEvent(QWheelEvent* event) {
  // The wheel's point is on the screen.
  const auto delta = static_cast<WORD>(static_cast<short>(event->angleDelta().y()));
  Send(WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(event->buttons(), event->modifiers()), delta),
       PointParameter(event->globalPosition()));
}
