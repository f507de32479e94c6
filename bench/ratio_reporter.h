#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console report, keeping each benchmark's time per iteration so that a program can
// print how they compare; a benchmark with a "ratio" counter of its own reports that itself.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.counters.contains("ratio")) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "what: ratio" of the first benchmark's time to the second's, when both ran.
  void print_ratio(const std::string& slower, const std::string& faster, const char* what) const {
    const auto top = times.find(slower);
    const auto bottom = times.find(faster);
    if (top == times.end() || bottom == times.end() || bottom->second <= 0) return;
    std::printf("%s: %.2f\n", what, top->second / bottom->second);
  }

  // Prints under the heading every other benchmark's time as a multiple of the base's, when
  // the base ran.
  void print_multiples(const std::string& base, const char* heading) const {
    const auto bottom = times.find(base);
    if (bottom == times.end() || bottom->second <= 0) return;
    std::printf("\n%s:\n", heading);
    for (const auto& [name, time] : times) {
      if (name != base) std::printf("  %-42s %8.1f x\n", name.c_str(), time / bottom->second);
    }
  }

  std::map<std::string, double> times;
};
