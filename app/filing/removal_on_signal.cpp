#include "app/filing/removal_on_signal.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>

namespace filing {
namespace {

// Read by the handler, so kept in plain memory set before it is armed.
char removedFile[PATH_MAX];
char removedFolder[PATH_MAX];

void RemoveAndEnd(int signalNumber) {
  unlink(removedFile);
  rmdir(removedFolder);
  // The handler was reset on entry: the signal, raised again, ends the program as it
  // would have without it once this returns.
  raise(signalNumber);
}

// A signal the program was started to ignore stays ignored.
void Arm(int signalNumber, const struct sigaction& action, struct sigaction& previous) {
  sigaction(signalNumber, nullptr, &previous);
  if (previous.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
}

bool Copied(const std::string& text, char (&into)[PATH_MAX]) {
  if (text.size() >= sizeof into) return false;
  std::memcpy(into, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::string& file, const std::string& folder) {
  if (!Copied(file, removedFile) || !Copied(folder, removedFolder)) return;
  struct sigaction action {};
  action.sa_handler = &RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  Arm(SIGTERM, action, previousTerminate_);
  Arm(SIGINT, action, previousInterrupt_);
  armed_ = true;
}

RemovalOnSignal::~RemovalOnSignal() {
  if (!armed_) return;
  sigaction(SIGTERM, &previousTerminate_, nullptr);
  sigaction(SIGINT, &previousInterrupt_, nullptr);
}

}  // namespace filing
