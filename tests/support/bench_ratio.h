// Every benchmark's figures as ratios to a baseline measured in the same run: the console's table
// as usual, then one line a ratio, whether the run measured each benchmark once, repeated it
// (--benchmark_repetitions=N) or reports only the aggregates of the repetitions
// (--benchmark_report_aggregates_only=true).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Ratio {
    std::string what, base;  // benchmark names as the table lists them, without an aggregate's suffix
    std::string text;        // what the ratio compares
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double s = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Figure& f = figures_[run.run_name.str()];
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") continue;
                f.median = s;
                repeated_ = true;
            } else {
                f.sum += s;
                ++f.runs;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (ratios_.empty()) return;
        std::printf("\nratios to the baseline of this run, real time per iteration%s:\n",
                    repeated_ ? " (medians of the repetitions)" : "");
        for (const Ratio& r : ratios_) {
            const double what = seconds(r.what), base = seconds(r.base);
            if (what > 0 && base > 0)
                std::printf("  %-64s %.3g\n", r.text.c_str(), what / base);
            else
                std::printf("  %-64s not run\n", r.text.c_str());
        }
    }

    // A benchmark's real time per iteration in seconds: the median of its repetitions when it was
    // repeated, else its one run; negative when it did not run or failed.
    double seconds(const std::string& name) const {
        const auto f = figures_.find(name);
        if (f == figures_.end()) return -1;
        if (f->second.median >= 0) return f->second.median;
        return f->second.runs ? f->second.sum / f->second.runs : -1;
    }

private:
    struct Figure {
        double median = -1, sum = 0;
        int runs = 0;
    };
    std::vector<Ratio> ratios_;
    std::map<std::string, Figure> figures_;
    bool repeated_ = false;
};

// The benchmark program's main: the flags, every benchmark the filter selects, the ratios.
inline int run_benchmarks(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
