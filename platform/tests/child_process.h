#pragma once
// Runs work in a forked child, whose answer comes back as text: work that may hang, or
// that changes what the whole process sees (its mounts), stays out of the test's process.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

struct ChildOutcome {
  std::optional<int> exitCode;  // none when the child was killed or did not end in time
  std::string answer;
};

// The child gives back what `work` returns and exits with 0; `work` may end it with
// another code itself. A child still running after `limit` is killed.
inline ChildOutcome RunInChild(const std::function<std::string()>& work,
                               std::chrono::milliseconds limit) {
  int channel[2];
  if (pipe(channel) != 0) return {std::nullopt, "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string answer = work();
    const bool sent = write(channel[1], answer.data(), answer.size()) ==
                      static_cast<ssize_t>(answer.size());
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  ChildOutcome outcome;
  bool ended = false;
  for (pollfd reading{channel[0], POLLIN, 0}; !ended;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&reading, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t got = read(channel[0], buffer, sizeof buffer);
    if (got > 0) outcome.answer.append(buffer, got);
    ended = got <= 0;
  }
  close(channel[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (ended && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}
