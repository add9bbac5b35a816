// How fast a field steps: one loop turn's pacing delay, and one step's redraw (value box and
// weekday bar) on the headless machine. The pacing delay is the baseline of the same run: the
// summary says what share of a loop turn the redraw takes and how many steps a second that
// makes on this machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "app/giornata.h"
#include "platform/graphics.h"
#include "tests/app/scripted_run.h"

namespace {

void BM_PacingDelay(benchmark::State& state) {
    for (auto _ : state) pausa(1000);
}
BENCHMARK(BM_PacingDelay)->Unit(benchmark::kMillisecond);

void BM_ExtraDelay(benchmark::State& state) {
    for (auto _ : state) pausa(100);
}
BENCHMARK(BM_ExtraDelay)->Unit(benchmark::kMillisecond);

// One day "+" step as main makes it, with no extra delay pending.
void step_redraw(benchmark::State& state, std::int16_t month) {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw_start_up();
    giorno = 17;
    mese = month;
    anno = 1976;
    for (auto _ : state) {
        ritardo = 0;
        giorno = 17;  // every step the same day, so every step draws the same name
        getgiorno();
        date();
        benchmark::ClobberMemory();
    }
    closegraph();
}
void BM_StepRedraw(benchmark::State& state) { step_redraw(state, 3); }          // MERCOLEDI', the longest
void BM_StepRedrawShortName(benchmark::State& state) { step_redraw(state, 4); } // SABATO
BENCHMARK(BM_StepRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRedrawShortName)->Unit(benchmark::kMicrosecond);

// Prints as usual, and keeps each benchmark's time per iteration for the summary.
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ns_[r.benchmark_name()] = r.GetAdjustedRealTime() * unit_ns(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto pace = ns_.find("BM_PacingDelay"), redraw = ns_.find("BM_StepRedraw");
        if (pace == ns_.end() || redraw == ns_.end()) return;
        const double turn = pace->second + redraw->second;
        std::printf("\nOne loop turn: pacing delay %.1f ms + redraw %.3f ms (redraw / pacing delay = %.4f)\n",
                    pace->second / 1e6, redraw->second / 1e6, redraw->second / pace->second);
        std::printf("A resting pointer steps a field %.1f times a second on this machine.\n", 1e9 / turn);
        const auto extra = ns_.find("BM_ExtraDelay");
        if (extra != ns_.end())
            std::printf("With a button held: extra delay / pacing delay = %.3f, %.1f steps a second.\n",
                        extra->second / pace->second, 1e9 / (turn + extra->second));
    }

private:
    static double unit_ns(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1;
        }
    }
    std::map<std::string, double> ns_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    return 0;
}
