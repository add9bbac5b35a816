// The library's speed, each figure with its baseline in the same run: a full-screen bar against
// memset of the same bytes, a far-ended line against an on-screen one, a 200 x 200 flood fill.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/framebuffer/framebuffer.h"
#include "platform/graphics.h"
#include "tests/support/bench_ratio.h"

namespace {

void open_screen() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

void BM_Memset307200(benchmark::State& state) {
    open_screen();
    // The framebuffer's own bytes, so both measure the same memory.
    auto* pixels = const_cast<std::uint8_t*>(framebuffer_pixels());
    int c = 0;
    for (auto _ : state) {
        std::memset(pixels, ++c & 15, kScreenWidth * kScreenHeight);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_Memset307200);

void BM_BarFullScreen(benchmark::State& state) {
    open_screen();
    int c = 0;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, ++c & 15);
        bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_BarFullScreen);

void BM_Line640OnScreen(benchmark::State& state) {
    open_screen();
    for (auto _ : state) {
        line(0, 100, 639, 379);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_Line640OnScreen);

void BM_LineFarEnds(benchmark::State& state) {
    open_screen();
    // Through (0, 0) with slope 0.74: all 640 columns of the screen, from ends near +-32767.
    for (auto _ : state) {
        line(-32767, -24248, 32767, 24248);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_LineFarEnds);

void BM_Bar200(benchmark::State& state) {
    open_screen();
    int c = 0;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, 1 + (++c % 7));
        bar(100, 100, 299, 299);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_Bar200);

void BM_Floodfill200(benchmark::State& state) {
    open_screen();
    setcolor(8);
    rectangle(99, 99, 300, 300);  // 200 x 200 inside
    int c = 0;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, 1 + (++c % 7));
        floodfill(200, 200, 8);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_Floodfill200);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({
        {"BM_BarFullScreen", "BM_Memset307200", "full-screen bar / memset of 307,200 bytes (goal <= 1.5)"},
        {"BM_LineFarEnds", "BM_Line640OnScreen", "line with ends near +-32767 / 640-pixel line (goal <= 2)"},
        {"BM_Floodfill200", "BM_Bar200", "200 x 200 floodfill / bar of the same 200 x 200"},
    });
    return run_benchmarks(argc, argv, reporter);
}
