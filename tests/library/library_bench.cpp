// The library's speed, each figure with its baseline in the same run: a full-screen bar against
// memset of the same bytes, a far-ended line against an on-screen one, a 200 x 200 flood fill.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/framebuffer/framebuffer.h"
#include "platform/graphics.h"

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

// The console's table, then each figure as a ratio to its baseline from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("BM_BarFullScreen", "BM_Memset307200", "full-screen bar / memset of 307,200 bytes (goal <= 1.5)");
        ratio("BM_LineFarEnds", "BM_Line640OnScreen", "line with ends near +-32767 / 640-pixel line (goal <= 2)");
        ratio("BM_Floodfill200", "BM_Bar200", "200 x 200 floodfill / bar of the same 200 x 200");
    }

private:
    void ratio(const std::string& what, const std::string& base, const char* text) {
        if (times_.count(what) && times_.count(base) && times_[base] > 0)
            std::printf("%-60s %.2f\n", text, times_[what] / times_[base]);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
