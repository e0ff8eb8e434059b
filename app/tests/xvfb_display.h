#pragma once
// A private X display for a test that drives real windows: Xvfb started on a display
// number of its own, stopped when the test ends.

#include <csignal>
#include <ctime>
#include <random>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class XvfbDisplay {
 public:
  // Tests start and stop displays side by side. A server that takes the number of one
  // that is just stopping can come up with half its sockets, which the stopping one then
  // removes, and no client reaches it: so each display takes a number drawn from a wide
  // range, and another when that one is taken.
  XvfbDisplay() {
    std::minstd_rand draw(static_cast<unsigned>(getpid()) * 7919u +
                          static_cast<unsigned>(time(nullptr)));
    std::uniform_int_distribution<int> number(kFirstNumber, kLastNumber);
    for (int attempt = 0; attempt < kAttempts && !Started(); ++attempt) Start(number(draw));
  }
  ~XvfbDisplay() { Stop(); }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Started() const { return pid_ > 0 && !number_.empty(); }
  std::string Name() const { return ":" + number_; }

 private:
  static constexpr int kFirstNumber = 100;
  static constexpr int kLastNumber = 29999;
  static constexpr int kAttempts = 10;

  void Start(int displayNumber) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    // Built before fork(): the child of a process with threads must not allocate.
    const std::string display = ":" + std::to_string(displayNumber);
    const std::string fd = std::to_string(pipeEnds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(pipeEnds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      // Without -noreset the server starts over each time its last client leaves, as a
      // test's window search does, and a program connecting just then is turned away.
      execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
             "1024x768x24", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // Xvfb writes its display number once it accepts connections; a server whose number
    // is taken ends without a word.
    number_.clear();
    pollfd ready = {pipeEnds[0], POLLIN, 0};
    for (char c = 0; poll(&ready, 1, 20000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n';) {
      number_ += c;
    }
    close(pipeEnds[0]);
    if (number_.empty()) Stop();
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string number_;
};
