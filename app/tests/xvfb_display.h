#pragma once
// A private X display for a test that drives real windows: Xvfb started on a display
// number it picks itself, stopped when the test ends.

#include <csignal>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class XvfbDisplay {
 public:
  XvfbDisplay() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    // Built before fork(): the child of a process with threads must not allocate.
    const std::string fd = std::to_string(pipeEnds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(pipeEnds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // Xvfb writes its display number once it accepts connections.
    pollfd ready = {pipeEnds[0], POLLIN, 0};
    for (char c = 0; poll(&ready, 1, 20000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n';) {
      number_ += c;
    }
    close(pipeEnds[0]);
  }
  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Started() const { return pid_ > 0 && !number_.empty(); }
  std::string Name() const { return ":" + number_; }

 private:
  pid_t pid_ = -1;
  std::string number_;
};
