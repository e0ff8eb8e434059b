/*
 * Supplies the Gateway conversation's waits and dates from the operating system, or from a
 * replacement clock while one is set; the choice is made at each CurrentGatewayClock call.
 */
#include "filing/gateway/gateway_clock.h"

#include "platform/win/window.h"

#include <ctime>

namespace {

class SystemClock final : public GatewayClock {
 public:
  void Wait(std::chrono::seconds interval) override {
    Sleep(static_cast<DWORD>(std::chrono::milliseconds(interval).count()));
  }
  std::string ShortDate() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A four-digit year makes ten characters, eleven with the closing null.
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
  }
};

GatewayClock* replacement = nullptr;

}  // namespace

void SetGatewayClock(GatewayClock* clock) { replacement = clock; }

GatewayClock& CurrentGatewayClock() {
  static SystemClock systemClock;
  return replacement ? *replacement : systemClock;
}
