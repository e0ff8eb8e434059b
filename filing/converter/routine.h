#pragma once
// The current step of one routine, which a failure report quotes:
//
//   Routine routine("GetValue");
//   try {
//     routine.Step("initialise");
//     ...
//   } catch (...) {
//     routine.ReportFailure();  // throws when the failure is passed on
//     return {};
//   }

#include "filing/converter/error_reporting.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Routine {
 public:
  explicit Routine(std::string_view name, TopLevel topLevel = TopLevel::No)
      : name_(name), topLevel_(topLevel), step_(TakeStepBuffer()) {}
  ~Routine() { GiveStepBuffer(std::move(step_)); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  // A step is named for every line and box a conversion reads, and read only when
  // something fails: the text is kept in one buffer that each step reuses, and that
  // buffer goes on to the thread's next routine, so that steps seldom allocate.
  void Step(std::string_view text) { step_.assign(text); }
  // The pieces joined, as "read '" + path + "'".
  void Step(std::initializer_list<std::string_view> pieces) {
    step_.clear();
    for (std::string_view piece : pieces) step_.append(piece);
  }

  // Inside a catch block only.
  void ReportFailure() const { ReportRoutineError(name_, step_, topLevel_); }

 private:
  static std::vector<std::string>& SpareStepBuffers() {
    thread_local std::vector<std::string> spare;
    return spare;
  }
  static std::string TakeStepBuffer() {
    std::vector<std::string>& spare = SpareStepBuffers();
    if (spare.empty()) return {};
    std::string buffer = std::move(spare.back());
    spare.pop_back();
    buffer.clear();
    return buffer;
  }
  static void GiveStepBuffer(std::string buffer) noexcept {
    try {
      SpareStepBuffers().push_back(std::move(buffer));
    } catch (...) {
      // Without room for it the buffer is simply freed.
    }
  }

  std::string_view name_;
  TopLevel topLevel_;
  std::string step_;
};
