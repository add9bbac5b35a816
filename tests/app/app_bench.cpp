// How fast a field steps: one loop turn's pacing delay, and one step's redraw (value box and
// weekday bar) on the headless machine. The pacing delay is the baseline of the same run: the
// summary says what share of a loop turn the redraw takes and how many steps a second that
// makes on this machine.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/giornata.h"
#include "platform/graphics.h"
#include "tests/app/scripted_run.h"
#include "tests/support/bench_ratio.h"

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

// The ratios, then what they make of a loop turn: how many steps a second.
class Summary : public RatioReporter {
public:
    Summary()
        : RatioReporter({
              {"BM_StepRedraw", "BM_PacingDelay", "one step's redraw (MERCOLEDI') / pacing delay"},
              {"BM_StepRedrawShortName", "BM_PacingDelay", "one step's redraw (SABATO) / pacing delay"},
              {"BM_ExtraDelay", "BM_PacingDelay", "extra delay with a button held / pacing delay"},
          }) {}
    void Finalize() override {
        RatioReporter::Finalize();
        const double pace = seconds("BM_PacingDelay"), redraw = seconds("BM_StepRedraw"), extra = seconds("BM_ExtraDelay");
        if (pace <= 0 || redraw <= 0) return;
        std::printf("\nOne loop turn: pacing delay %.1f ms + redraw %.3f ms: a resting pointer steps a field %.1f times "
                    "a second on this machine.\n",
                    pace * 1e3, redraw * 1e3, 1 / (pace + redraw));
        if (extra > 0) std::printf("With a button held: %.1f steps a second.\n", 1 / (pace + redraw + extra));
    }
};

}  // namespace

int main(int argc, char** argv) {
    Summary summary;
    return run_benchmarks(argc, argv, summary);
}
