// Every benchmark's figures as ratios to a baseline measured in the same run: the console's table
// as usual, then one line a ratio, whether the run measured each benchmark once, repeated it
// (--benchmark_repetitions=N) or reports only the aggregates of the repetitions
// (--benchmark_report_aggregates_only=true). A figure is a benchmark's real time per iteration, or
// one of its counters where the benchmark measures something else itself (CPU time, a worst case).
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Ratio {
    Ratio(std::string what_, std::string base_, std::string text_, std::string what_counter_ = {},
          std::string base_counter_ = {})
        : what(std::move(what_)), base(std::move(base_)), text(std::move(text_)),
          what_counter(std::move(what_counter_)), base_counter(std::move(base_counter_)) {}
    std::string what, base;  // benchmark names as the table lists them, without an aggregate's suffix
    std::string text;        // what the ratio compares
    std::string what_counter, base_counter;  // the counter compared; empty: real time per iteration
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double s = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const bool median = run.run_type == Run::RT_Aggregate;
            if (median && run.aggregate_name != "median") continue;
            repeated_ = repeated_ || median;
            // Aggregates carry the same statistic of every counter as of the time.
            add(figures_[{run.run_name.str(), ""}], s, median);
            for (const auto& c : run.counters) add(figures_[{run.run_name.str(), c.first}], c.second.value, median);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (ratios_.empty()) return;
        bool times = true;
        for (const Ratio& r : ratios_) times = times && r.what_counter.empty() && r.base_counter.empty();
        std::printf("\nratios to the baseline of this run%s%s:\n", times ? ", real time per iteration" : "",
                    repeated_ ? " (medians of the repetitions)" : "");
        for (const Ratio& r : ratios_) {
            const double what = figure(r.what, r.what_counter), base = figure(r.base, r.base_counter);
            if (what > 0 && base > 0)
                std::printf("  %-64s %.3g\n", r.text.c_str(), what / base);
            else
                std::printf("  %-64s not run\n", r.text.c_str());
        }
    }

    // A benchmark's real time per iteration in seconds: the median of its repetitions when it was
    // repeated, else its one run; negative when it did not run or failed.
    double seconds(const std::string& name) const { return figure(name, ""); }

    // The same of one of its counters (empty: its real time in seconds), as the benchmark set it.
    double figure(const std::string& name, const std::string& counter) const {
        const auto f = figures_.find({name, counter});
        if (f == figures_.end()) return -1;
        if (f->second.repeated) return f->second.median;
        return f->second.runs ? f->second.sum / f->second.runs : -1;
    }

private:
    struct Figure {
        double median = 0, sum = 0;
        int runs = 0;
        bool repeated = false;
    };
    static void add(Figure& f, double value, bool median) {
        if (median) {
            f.median = value;
            f.repeated = true;
        } else {
            f.sum += value;
            ++f.runs;
        }
    }
    std::vector<Ratio> ratios_;
    std::map<std::pair<std::string, std::string>, Figure> figures_;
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
