#pragma once
// A console reporter that keeps each benchmark's time per iteration, so that a program
// can print how a measured road compares with a reference measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "measured / reference: 1.23x", or nothing when either did not run.
  void PrintRatio(const std::string& measured, const std::string& reference) const {
    const auto a = times_.find(measured);
    const auto b = times_.find(reference);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    std::printf("%s / %s: %.2fx\n", measured.c_str(), reference.c_str(), a->second / b->second);
  }

 private:
  std::map<std::string, double> times_;
};
