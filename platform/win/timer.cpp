#include "platform/win/timer.h"

#include "platform/win/messages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <map>
#include <utility>

namespace {

using TimerKey = std::pair<HWND, UINT_PTR>;

// The timers are the application's children, so they go with it.
std::map<TimerKey, QPointer<QTimer>>& Timers() {
  static std::map<TimerKey, QPointer<QTimer>> timers;
  return timers;
}

void Drop(std::map<TimerKey, QPointer<QTimer>>::iterator it) {
  // It may be the timer whose tick is running now.
  if (it->second) {
    it->second->stop();
    it->second->deleteLater();
  }
  Timers().erase(it);
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!IsWindow(window) || application == nullptr) return 0;
  QPointer<QTimer>& timer = Timers()[{window, id}];
  if (!timer) {
    timer = new QTimer(application);
    QObject::connect(timer, &QTimer::timeout, [window, id] {
      // Handles are never reused: a timer whose window has gone is dropped.
      if (IsWindow(window)) {
        SendMessageA(window, WM_TIMER, id, 0);
      } else if (auto it = Timers().find({window, id}); it != Timers().end()) {
        Drop(it);
      }
    });
  }
  timer->start(static_cast<int>(elapse));
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto it = Timers().find({window, id});
  if (it == Timers().end()) return FALSE;
  Drop(it);
  return TRUE;
}
