#include "util/run_program.h"

#include "util/command_words.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// The file to run: the path itself when it holds a "/", else the first match on
// PATH. Looked up here rather than by the exec family, whose search would hand a
// file without "#!" to the shell.
std::optional<std::string> FindProgram(std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (path.find('/') != std::string_view::npos) return std::string(path);
  const char* searchPath = std::getenv("PATH");
  const std::string_view folders = searchPath ? searchPath : "/bin:/usr/bin";
  for (std::size_t start = 0;;) {
    const std::size_t colon = folders.find(':', start);
    std::string folder(folders.substr(start, colon == std::string_view::npos ? colon : colon - start));
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + std::string(path);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    start = colon + 1;
  }
}

// In a forked child: tells the parent why the program did not start, and ends.
[[noreturn]] void ReportFailure(int failurePipe) {
  const int error = errno;
  (void)!write(failurePipe, &error, sizeof error);
  _exit(127);
}

// Forks and runs the program. `detached` puts a go-between in the middle that ends at
// once, so that the program becomes the system's child rather than ours. Gives the
// child to wait for (the go-between when detached), or -1 when the program did not
// start; a failed child is collected here.
pid_t StartProgram(const std::string& file, std::vector<std::string> words, bool detached) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int failure[2];
  if (pipe2(failure, O_CLOEXEC) != 0) return -1;

  const pid_t child = fork();
  if (child == 0) {
    // Only calls safe after fork from here: other threads' locks are frozen in this copy.
    close(failure[0]);
    if (detached) {
      const pid_t program = _Fork();
      if (program < 0) ReportFailure(failure[1]);
      if (program > 0) _exit(0);
    }
    execve(file.c_str(), argv.data(), environ);
    ReportFailure(failure[1]);
  }
  close(failure[1]);
  if (child < 0) {
    close(failure[0]);
    return -1;
  }
  // The pipe closes unread when the program starts: its end of it is closed on exec.
  int error = 0;
  ssize_t got;
  do got = read(failure[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  close(failure[0]);
  // A failed read leaves the program's fate unknown; it is taken as running.
  const bool started = got <= 0;
  if (!started || detached) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return started ? child : -1;
}

// Waits up to 100 ms for the program to end.
void WaitStep(int processHandle) {
  if (processHandle < 0) {
    usleep(100'000);
    return;
  }
  pollfd ended{processHandle, POLLIN, 0};
  poll(&ended, 1, 100);
}

// Waits for the program's end, delivering only repaint requests meanwhile. The end
// status, or nothing when the program was collected elsewhere (a process that ignores
// SIGCHLD has its children collected by the system).
std::optional<int> WaitForEnd(pid_t child) {
  // Through syscall: the C library's header for it lacks C++ linkage. Without it (an
  // older kernel) the wait sleeps its steps out.
  const int processHandle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  std::optional<int> status;
  for (;;) {
    int ended = 0;
    const pid_t result = waitpid(child, &ended, WNOHANG);
    if (result == child) {
      status = ended;
      break;
    }
    if (result < 0 && errno != EINTR) break;
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    WaitStep(processHandle);
  }
  if (processHandle >= 0) close(processHandle);
  return status;
}

}  // namespace

BOOL RunProgram(const char* path, BOOL wait, const char* arguments, int* exitCode) {
  const std::optional<std::string> file = FindProgram(path ? path : "");
  if (!file) return FALSE;
  std::vector<std::string> words{path};
  for (std::string& word : Gantry::internal::SplitCommandWords(arguments ? arguments : "")) {
    words.push_back(std::move(word));
  }
  const pid_t child = StartProgram(*file, std::move(words), !wait);
  if (child < 0) return FALSE;
  if (wait) {
    const std::optional<int> status = WaitForEnd(child);
    if (status && exitCode != nullptr) {
      *exitCode = WIFEXITED(*status) && WEXITSTATUS(*status) == 0 ? 0 : 1;
    }
  }
  return TRUE;
}
