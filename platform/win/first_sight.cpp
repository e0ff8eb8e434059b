#include "platform/win/first_sight.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

bool IsSeen(const QWidget& window) { return window.isVisible() && !window.isMinimized(); }

// Lives as a child of the widget it acts for, so it goes with it, and watches that
// widget's window.
class FirstSightWatcher : public QObject {
 public:
  FirstSightWatcher(QWidget& widget, std::function<void()> action)
      : QObject(&widget), window_(*widget.window()), action_(std::move(action)) {
    window_.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool mayBeSeen =
        event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange;
    if (watched == &window_ && mayBeSeen && IsSeen(window_) && action_) {
      window_.removeEventFilter(this);
      // Run once: the action may show widgets, which sends this window more events.
      std::exchange(action_, nullptr)();
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> action_;
};

}  // namespace

void WhenFirstSeen(QWidget& widget, std::function<void()> action) {
  if (IsSeen(*widget.window())) {
    action();
    return;
  }
  new FirstSightWatcher(widget, std::move(action));
}
