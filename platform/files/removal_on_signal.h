#pragma once
// A folder removed whole when the program is stopped by a signal it can catch (SIGHUP,
// SIGINT, SIGQUIT, SIGTERM: a closed terminal, Ctrl+C, a logout), which ends it
// without running a destructor; the program then ends as that signal ends it. A signal
// the program was started to ignore stays ignored. One holder at a time: it arms the
// removal when made and gives the signals back to what handled them before when it goes.

#include <signal.h>

#include <iterator>
#include <string>

class RemovalOnSignal {
 public:
  explicit RemovalOnSignal(const std::string& folder);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

 private:
  static constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

  bool armed_ = false;
  struct sigaction previous_[std::size(kStopSignals)] {};
};
