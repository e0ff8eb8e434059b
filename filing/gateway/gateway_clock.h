#pragma once
// The time the Gateway conversation depends on: the waits between polls and deletes,
// and the date of an acceptance. Tests put their own clock in place, so that nothing
// really waits.

#include <chrono>
#include <string>

class GatewayClock {
 public:
  virtual ~GatewayClock() = default;
  // Blocks the calling thread.
  virtual void Wait(std::chrono::seconds interval) = 0;
  // Today's local date as short date text, "dd/mm/yyyy".
  virtual std::string ShortDate() const = 0;
};

// Waits and dates go to `clock` (not owned) until it is replaced; null goes back to
// the system's clock.
void SetGatewayClock(GatewayClock* clock);
GatewayClock& CurrentGatewayClock();
