// outtextxy of the longest weekday name in the triplex font at size 3, as the date window draws
// it on every step, against the same text in the 8 x 8 font at size 1 (the baseline, same run).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/graphics.h"
#include "tests/support/bench_ratio.h"

namespace {

void open_screen() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    setcolor(4);
}

void text(benchmark::State& state, int font, int size) {
    open_screen();
    settextstyle(font, HORIZ_DIR, size);
    for (auto _ : state) {
        outtextxy(200, 250, "MERCOLEDI'");
        benchmark::ClobberMemory();
    }
    closegraph();
}

void BM_Bitmap8x8Size1(benchmark::State& state) { text(state, DEFAULT_FONT, 1); }
void BM_TriplexSize3(benchmark::State& state) { text(state, TRIPLEX_FONT, 3); }

BENCHMARK(BM_Bitmap8x8Size1);
BENCHMARK(BM_TriplexSize3);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_TriplexSize3", "BM_Bitmap8x8Size1", "\"MERCOLEDI'\": triplex size 3 / the 8 x 8 font at size 1"}});
    return run_benchmarks(argc, argv, reporter);
}
