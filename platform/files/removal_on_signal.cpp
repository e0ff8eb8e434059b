#include "platform/files/removal_on_signal.h"

#include <limits.h>
#include <pthread.h>

#include <cstring>

#include "platform/files/folder_removal.h"

namespace {

// Read by the handler, so kept in plain memory set before it is armed.
char removedFolder[PATH_MAX];

// Every stop signal is blocked while this runs: a logout's SIGHUP, sent with its
// SIGTERM, waits instead of ending the program before the folder is gone.
void RemoveAndEnd(int signalNumber) {
  RemoveFolderWhole(removedFolder);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  // Raised again it waits, blocked; let through alone, it ends the program here as it
  // would have without the handler, the other stop signals still held back.
  raise(signalNumber);
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(const std::string& folder) {
  if (folder.size() >= sizeof removedFolder) return;
  std::memcpy(removedFolder, folder.c_str(), folder.size() + 1);
  struct sigaction action {};
  action.sa_handler = &RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : kStopSignals) sigaddset(&action.sa_mask, signalNumber);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
  armed_ = true;
}

RemovalOnSignal::~RemovalOnSignal() {
  if (!armed_) return;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &previous_[i], nullptr);
  }
}
