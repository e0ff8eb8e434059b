/*
 * Keeps a worker's position and works out the time left by assuming that the remaining steps go at
 * the average pace so far. SetEstimateRange has to come first, as it zeroes the steps done and
 * notes the start time. SetEstimatePos and StepEstimate then move the count and recompute the
 * stored seconds, which GetRoundedSecondsToGo copies and rounds.
 */
#include "util/general_progress.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace {

// Marks that no fixed time is set, so this one value cannot itself serve as a fixed time.
constexpr std::int64_t kSystemClock = INT64_MIN;
std::atomic<std::int64_t> fixedClock{kSystemClock};

std::int64_t Now() {
  const std::int64_t fixed = fixedClock.load();
  if (fixed != kSystemClock) return fixed;
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Converting a double outside the range of int is undefined, so the value is clamped before the
// cast.
int ToIntWithin(double value, double low, double high) {
  return static_cast<int>(std::clamp(value, low, high));
}

struct RoundingStep {
  int atLeast;
  int unit;
};

// The first row whose threshold the value reaches gives its unit.
constexpr RoundingStep kRoundingSteps[] = {
    {21600, 3600}, {7200, 1800}, {3600, 900}, {360, 60}, {120, 30}, {60, 15},
};

}  // namespace

void SetProgressClock(std::optional<std::int64_t> fixedSeconds) {
  fixedClock.store(fixedSeconds.value_or(kSystemClock));
}

CGeneralProgress::CGeneralProgress(int sections) : range_(sections * 100) {}

CGeneralProgress::~CGeneralProgress() { threadHandle_.store(nullptr, kOrder); }

void CGeneralProgress::AddSection(int sections) { range_.fetch_add(sections * 100, kOrder); }

BOOL CGeneralProgress::StepPercent(int steps) {
  // Summed in a wider type, so a large step near INT_MAX cannot overflow before the range cuts it.
  const long long moved = static_cast<long long>(pos_.load(kOrder)) + steps;
  pos_.store(static_cast<int>(std::min<long long>(moved, range_.load(kOrder))), kOrder);
  return !HasCancelBeenPressed();
}

void CGeneralProgress::SetDescription(const char* text) {
  std::lock_guard<std::mutex> lock(descriptionLock_);
  description_ = text != nullptr ? text : "";
}

std::string CGeneralProgress::GetDescription() const {
  std::lock_guard<std::mutex> lock(descriptionLock_);
  return description_;
}

void CGeneralProgress::SetEstimateRange(int steps) {
  estRange_.store(steps, kOrder);
  estPos_.store(0, kOrder);
  startTime_.store(Now(), kOrder);
}

void CGeneralProgress::SetEstimatePos(int steps) {
  estPos_.store(steps, kOrder);
  UpdateSecondsToGo();
}

void CGeneralProgress::StepEstimate() {
  const int done = estPos_.load(kOrder);
  if (done < estRange_.load(kOrder)) estPos_.store(done + 1, kOrder);
  UpdateSecondsToGo();
}

void CGeneralProgress::UpdateSecondsToGo() {
  const double elapsed = static_cast<double>(Now() - startTime_.load(kOrder));
  const int total = estRange_.load(kOrder);
  const int done = estPos_.load(kOrder);
  // With no step done there is no pace to go by, and the division below would be by zero.
  if (total == 0 || done == 0) {
    secondsToGo_.store(0, kOrder);
    return;
  }
  // A position past the range, or a clock set back, would give a negative time; a long
  // run over a large range more than an int holds.
  const double toGo = static_cast<double>(total) / done * elapsed - elapsed;
  // With 200 steps, 50 of them done in 30 seconds, 200 / 50 * 30 - 30 gives 90 seconds.
  secondsToGo_.store(ToIntWithin(toGo, 0, INT_MAX), kOrder);
}

int CGeneralProgress::GetRoundedSecondsToGo() const {
  int seconds = GetEstimateSecondsToGo();
  RoundSecondsToGo(seconds);
  return seconds;
}

void CGeneralProgress::RoundSecondsToGo(int& seconds) {
  // The table runs from the longest time down, so 4000 passes two rows, stops at 3600 and is
  // rounded in units of 900 to 3600.
  for (const RoundingStep& step : kRoundingSteps) {
    if (seconds >= step.atLeast) {
      RoundTime(seconds, step.unit);
      return;
    }
  }
}

void CGeneralProgress::RoundTime(int& value, int unit) {
  if (unit == 0) return;
  const double rounded = std::trunc(static_cast<double>(value) / unit + 0.5);
  value = ToIntWithin(rounded * unit, INT_MIN, INT_MAX);
}
