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

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

class Routine {
 public:
  explicit Routine(std::string_view name, TopLevel topLevel = TopLevel::No)
      : name_(name), topLevel_(topLevel) {}
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  // A step is named for every line and box a conversion reads, and read only when
  // something fails: the text is kept in a buffer within the routine, and only a step
  // longer than that buffer takes room from the heap.
  void Step(std::string_view text) { Step({text}); }
  // The pieces joined, as "read '" + path + "'".
  void Step(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    longStep_.clear();
    char* out = shortStep_.data();
    if (size > shortStep_.size()) {
      longStep_.resize(size);
      out = longStep_.data();
    }
    for (std::string_view piece : pieces) out = std::copy(piece.begin(), piece.end(), out);
    stepSize_ = size;
  }

  // Inside a catch block only.
  void ReportFailure() const { ReportRoutineError(name_, StepText(), topLevel_); }

 private:
  std::string_view StepText() const {
    return longStep_.empty() ? std::string_view(shortStep_.data(), stepSize_)
                             : std::string_view(longStep_);
  }

  std::string_view name_;
  TopLevel topLevel_;
  std::array<char, 200> shortStep_;
  std::size_t stepSize_ = 0;
  std::string longStep_;
};
