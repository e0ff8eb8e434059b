#pragma once
// CGeneralProgress, the state a worker shares with a progress display: a position in
// percent over a number of sections, a description, finished and cancelled flags, the
// worker's thread handle, and a count of steps from which the seconds still to go are
// estimated. The description is guarded by a lock; every other field is one word that
// either side reads or writes at any time, without ordering.

#include "platform/win/types.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class CGeneralProgress {
 public:
  explicit CGeneralProgress(int sections);
  // The handle is the caller's: it is forgotten, never closed.
  virtual ~CGeneralProgress();
  CGeneralProgress(const CGeneralProgress&) = delete;
  CGeneralProgress& operator=(const CGeneralProgress&) = delete;

  // Each section is 100 steps of the position.
  void AddSection(int sections);
  // Moves the position on, never past the range; 0 once cancelled.
  BOOL StepPercent(int steps);
  int GetRange() const { return range_.load(kOrder); }
  int GetCurrentPos() const { return pos_.load(kOrder); }
  int GetCurrentPosition() const { return GetCurrentPos(); }

  void SetDescription(const char* text);
  std::string GetDescription() const;

  void SetFinished() { finished_.store(TRUE, kOrder); }
  BOOL IsFinished() const { return finished_.load(kOrder); }
  void SetCanceled() { canceled_.store(TRUE, kOrder); }
  BOOL HasCancelBeenPressed() const { return canceled_.load(kOrder); }
  void SetThreadHandle(HANDLE handle) { threadHandle_.store(handle, kOrder); }
  HANDLE GetThreadHandle() const { return threadHandle_.load(kOrder); }

  // Starts the estimate's clock.
  void SetEstimateRange(int steps);
  // Each sets the steps done, never past the range for StepEstimate, and estimates anew.
  void SetEstimatePos(int steps);
  void StepEstimate();
  int GetEstimateRange() const { return estRange_.load(kOrder); }
  int GetEstimatePos() const { return estPos_.load(kOrder); }
  int GetEstimateSecondsToGo() const { return secondsToGo_.load(kOrder); }
  // The estimate rounded for display; the estimate itself is kept.
  int GetRoundedSecondsToGo() const;

  // Rounds to a coarser unit the longer the time: quarter minutes from one minute on,
  // up to whole hours from six hours on; below a minute the value stays.
  static void RoundSecondsToGo(int& seconds);
  // To the nearest multiple of `unit`, halves up; a unit of 0 leaves the value.
  static void RoundTime(int& value, int unit);

 private:
  static constexpr std::memory_order kOrder = std::memory_order_relaxed;

  // Within 0 to INT_MAX, whatever the position and the time gone.
  void UpdateSecondsToGo();

  mutable std::mutex descriptionLock_;
  std::string description_;
  std::atomic<BOOL> finished_{FALSE};
  std::atomic<BOOL> canceled_{FALSE};
  std::atomic<int> range_;
  std::atomic<int> pos_{0};
  std::atomic<HANDLE> threadHandle_{nullptr};
  std::atomic<int> estRange_{0};
  std::atomic<int> estPos_{0};
  std::atomic<int> secondsToGo_{0};
  std::atomic<std::int64_t> startTime_{0};
};

// The estimates read the system clock in whole seconds; tests fix it here, and nullopt
// goes back to the system clock.
void SetProgressClock(std::optional<std::int64_t> fixedSeconds);
