// The ratio reporter takes each figure, time or counter, from a case's one run, or the median of
// its repetitions whether the single runs are reported too or only the aggregates.
#include "tests/support/bench_ratio.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using BenchRun = benchmark::BenchmarkReporter::Run;

// A run of one iteration taking `seconds`, with the counter "ms" set to `ms`.
BenchRun run(const std::string& name, double seconds, double ms, const char* aggregate = nullptr) {
    BenchRun r;
    r.run_name.function_name = name;
    r.time_unit = benchmark::kSecond;
    r.real_accumulated_time = seconds;
    r.cpu_accumulated_time = seconds;
    r.counters["ms"] = ms;
    if (aggregate) {
        r.run_type = BenchRun::RT_Aggregate;
        r.aggregate_name = aggregate;
        r.aggregate_unit = benchmark::kTime;
    }
    return r;
}

struct Reporter : RatioReporter {
    Reporter() : RatioReporter({{"A", "B", "A / B by ms", "ms", "ms"}, {"A", "C", "A / C", "", ""}}) {
        SetOutputStream(&table);
        SetErrorStream(&table);
    }
    std::ostringstream table;
};

TEST(BenchRatio, EachFigureFromTheOneRunOrTheMedianOfTheRepetitions) {
    const struct {
        const char* mode;
        std::vector<BenchRun> runs;
        double seconds, ms;
    } cases[] = {
        {"one run", {run("A", 3, 30)}, 3, 30},
        // The last repetition differs from the median, and the mean from both.
        {"repetitions",
         {run("A", 1, 10), run("A", 2, 40), run("A", 9, 20), run("A", 4, 23.3, "mean"), run("A", 2, 20, "median"),
          run("A", 4.4, 15, "stddev")},
         2, 20},
        {"aggregates only", {run("A", 4, 23.3, "mean"), run("A", 2, 20, "median"), run("A", 4.4, 15, "stddev")}, 2, 20},
    };
    for (const auto& c : cases) {
        Reporter reporter;
        reporter.ReportRuns(c.runs);
        EXPECT_DOUBLE_EQ(reporter.seconds("A"), c.seconds) << c.mode;
        EXPECT_DOUBLE_EQ(reporter.figure("A", "ms"), c.ms) << c.mode;
        EXPECT_LT(reporter.figure("A", "none"), 0) << c.mode;
    }
}

TEST(BenchRatio, PrintsEachRatioOfTheFiguresItNames) {
    Reporter reporter;
    reporter.ReportRuns({run("A", 1, 10), run("A", 3, 30), run("A", 2, 20, "median")});
    reporter.ReportRuns({run("B", 7, 5), run("B", 9, 4), run("B", 8, 8, "median")});
    testing::internal::CaptureStdout();
    reporter.Finalize();
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("(medians of the repetitions)"), std::string::npos) << out;
    EXPECT_NE(out.find("A / B by ms                                                      2.5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("A / C                                                            not run\n"), std::string::npos)
        << out;
}

}  // namespace
