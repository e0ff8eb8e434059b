#pragma once
// A file and its folder removed when the program is ended by SIGTERM or SIGINT, which
// end it without running a destructor. One holder at a time: it arms the removal when
// made and gives the signals back to what handled them before when it goes.

#include <signal.h>

#include <string>

namespace filing {

class RemovalOnSignal {
 public:
  RemovalOnSignal(const std::string& file, const std::string& folder);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

 private:
  bool armed_ = false;
  struct sigaction previousTerminate_ {};
  struct sigaction previousInterrupt_ {};
};

}  // namespace filing
