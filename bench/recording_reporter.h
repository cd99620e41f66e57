#pragma once
// A console reporter that also keeps the mean real time of each benchmark, so that a
// driver can print ratios between benchmarks after the run.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velloro::bench {

class RecordingReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Mean real time of `name` in the benchmark's unit; nothing when it did not run.
    std::optional<double> time(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? std::nullopt : std::optional<double>(found->second);
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace velloro::bench
