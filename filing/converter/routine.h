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

class Routine {
 public:
  explicit Routine(std::string_view name, TopLevel topLevel = TopLevel::No)
      : name_(name), topLevel_(topLevel) {}

  // A step is named for every line and box a conversion reads, and read only when
  // something fails: the text is kept in one buffer that each step reuses.
  void Step(std::string_view text) { step_.assign(text); }
  // The pieces joined, as "read '" + path + "'".
  void Step(std::initializer_list<std::string_view> pieces) {
    step_.clear();
    for (std::string_view piece : pieces) step_.append(piece);
  }

  // Inside a catch block only.
  void ReportFailure() const { ReportRoutineError(name_, step_, topLevel_); }

 private:
  std::string_view name_;
  TopLevel topLevel_;
  std::string step_;
};
