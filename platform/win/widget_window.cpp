/*
 * Ties a window record to its Qt widget for as long as both live. LinkWidget applies the creation
 * data and then installs a WidgetLink, which turns the widget's events into messages. Either side
 * may go first: ReleaseWidget detaches the link and deletes the widget when the window is
 * destroyed, and the link's destructor destroys the window when the widget is deleted. Each path
 * clears the record's pointers before going on, so the other finds nothing left to do.
 */
#include "platform/win/widget_window.h"

#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/window_table.h"

#include <QCloseEvent>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Watches a widget for its window: turns close requests and user resizes into messages,
// and destroys the window when the widget is deleted from elsewhere.
class WidgetLink final : public QObject {
 public:
  WidgetLink(QWidget* widget, HWND window) : QObject(widget), widget_(widget), window_(window) {
    widget->installEventFilter(this);
  }

  ~WidgetLink() override {
    WindowRecord* record = FindWindowRecord(window_);
    // ReleaseWidget clears record->link, so a link deleted after it stops here and does not
    // destroy the window again.
    if (record == nullptr || record->destroying || record->link != this) return;
    // The widget is being deleted: nothing may touch it any more.
    record->widget.clear();
    record->link = nullptr;
    DestroyWindow(window_);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_) return false;
    if (event->type() == QEvent::Close) {
      // An ignored close event keeps the widget open; whether it goes is left to the WM_CLOSE
      // handler.
      event->ignore();
      SendMessageA(window_, WM_CLOSE, 0, 0);
      return true;
    }
    // Resizes made by the program are not spontaneous and send no WM_SIZING. The flag keeps
    // OfferSizing from being entered again while it applies a rectangle.
    if (event->type() == QEvent::Resize && event->spontaneous() && widget_->isWindow() &&
        !applyingSizing_) {
      OfferSizing();
    }
    return false;
  }

 private:
  void OfferSizing() {
    const QRect proposed = widget_->geometry();
    // RECT edges lie one past the last pixel, while QRect::right() is the last pixel itself: left
    // 10 and width 100 give 110 here, not 109.
    RECT rect{proposed.left(), proposed.top(), proposed.left() + proposed.width(),
              proposed.top() + proposed.height()};
    SendMessageA(window_, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect));
    // The procedure may have destroyed the window, and with it this link's purpose.
    const WindowRecord* record = FindWindowRecord(window_);
    if (record == nullptr || record->destroying) return;
    const QRect wanted(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (wanted == proposed) return;
    applyingSizing_ = true;
    widget_->setGeometry(wanted);
    applyingSizing_ = false;
  }

  QWidget* widget_;
  HWND window_;
  bool applyingSizing_ = false;
};

Qt::WindowFlags FlagsForStyle(Qt::WindowFlags current, DWORD style) {
  // Keeps the window type but drops the other old hints. CustomizeWindowHint turns off Qt's
  // default buttons, so a style with WS_MINIMIZEBOX alone shows minimise and close but no
  // maximise.
  Qt::WindowFlags flags = (current & Qt::WindowType_Mask) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

Qt::WindowStates StatesForStyle(DWORD style) {
  Qt::WindowStates states = Qt::WindowNoState;
  if (style & WS_MAXIMIZE) states |= Qt::WindowMaximized;
  if (style & WS_MINIMIZE) states |= Qt::WindowMinimized;
  return states;
}

}  // namespace

void LinkWidget(WindowRecord& record, const CREATESTRUCTA& create) {
  QWidget& widget = *record.widget;
  const DWORD style = static_cast<DWORD>(create.style);
  // Parenting comes first because it settles whether the widget is a window: one with WS_CHILD
  // becomes a plain child here and skips the title-bar flags and state below.
  if (const WindowRecord* parent = FindWindowRecord(create.hwndParent); parent && parent->widget) {
    ReparentWidget(widget, parent->widget, style);
  }
  if (widget.isWindow()) {
    widget.setWindowFlags(FlagsForStyle(widget.windowFlags(), style));
    widget.setWindowState(StatesForStyle(style));
  }
  QRect geometry = widget.geometry();
  // CW_USEDEFAULT in x leaves y alone as well, and in cx it leaves cy alone.
  if (create.x != CW_USEDEFAULT) geometry.moveTo(create.x, create.y);
  if (create.cx != CW_USEDEFAULT) geometry.setSize(QSize(create.cx, create.cy));
  widget.setGeometry(geometry);
  widget.setWindowTitle(QStringFromAnsi(record.title));
  // The widget owns the link as its QObject child. Installed last, it sees none of the events of
  // the setup above.
  record.link = new WidgetLink(&widget, record.handle);
}

void ReparentWidget(QWidget& widget, QWidget* parent, DWORD style) {
  Qt::WindowFlags flags = widget.windowFlags() & ~Qt::WindowType_Mask;
  if (style & WS_CHILD) {
    flags |= Qt::Widget;
  } else {
    const Qt::WindowType type = widget.windowType();
    // A plain widget given a parent would be embedded in it, so it becomes a Qt::Window; a dialog
    // or other window type keeps its type.
    flags |= type == Qt::Widget ? Qt::Window : type;
  }
  // Reparenting hides a widget.
  const bool shown = !widget.isHidden();
  widget.setParent(parent, flags);
  if (shown) widget.show();
}

void ReleaseWidget(WindowRecord& record) {
  QWidget* widget = record.widget;
  if (widget == nullptr) return;
  widget->removeEventFilter(record.link);
  // Deletion is deferred because the window may be destroyed from a message that the link's own
  // eventFilter is still sending.
  record.link->deleteLater();
  record.link = nullptr;
  record.widget.clear();
  // The widget is deleted later, from the event loop, so a top-level one is hidden now to leave
  // the screen at once.
  if (widget->isWindow()) widget->hide();
  widget->deleteLater();
}

HWND CreateWidgetWindow(QWidget* widget, const CREATESTRUCTA& create, WindowMessageTarget* target) {
  if (widget == nullptr) return nullptr;
  QPointer<QWidget> guard(widget);
  HWND window = CreateWindowRecord(create, target, widget);
  // The guard is null if the widget was already deleted during the failed creation. A second
  // deleteLater on a living widget does no harm.
  if (window == nullptr && guard) guard->deleteLater();
  return window;
}

QWidget* WidgetFromHandle(HWND window) {
  const WindowRecord* record = FindWindowRecord(window);
  return record ? record->widget.data() : nullptr;
}
