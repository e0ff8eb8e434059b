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

#include <string>
#include <string_view>

class Routine {
 public:
  explicit Routine(std::string_view name, TopLevel topLevel = TopLevel::No)
      : name_(name), topLevel_(topLevel) {}

  void Step(std::string text) { step_ = std::move(text); }

  // Inside a catch block only.
  void ReportFailure() const { ReportRoutineError(name_, step_, topLevel_); }

 private:
  std::string_view name_;
  TopLevel topLevel_;
  std::string step_;
};
