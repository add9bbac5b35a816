// The library's speed, each figure with its baseline in the same run: a full-screen bar against
// memset of the same bytes, a far-ended line against an on-screen one, a 200 x 200 flood fill
// against a bar of the same pixels (which only writes them), and a flood fill of a noisy screen
// against a plain breadth-first fill of the same region, a pixel at a time through the screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"
#include "platform/library/screen.h"
#include "tests/library/flood_shapes.h"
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

// The test's 30% noise, whose region is most of the screen and branches on every row. Each pass
// fills the same region in another colour: the fill crosses its own and every other colour.
constexpr flood_shapes::Shape kNoise = flood_shapes::kShapes[2];

void BM_FloodfillNoise(benchmark::State& state) {
    open_screen();
    kNoise.draw(kNoise.fill);
    int c = 0;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, 1 + (++c % 7));
        floodfill(kNoise.seed_x, kNoise.seed_y, flood_shapes::kBorder);
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_FloodfillNoise);

// The same work the plain way: every pixel of the region read, written once and queued once.
void BM_BreadthFirstNoise(benchmark::State& state) {
    open_screen();
    kNoise.draw(kNoise.fill);
    std::vector<std::uint8_t> seen(kScreenWidth * kScreenHeight);
    std::vector<int> queue(kScreenWidth * kScreenHeight);
    int c = 0;
    for (auto _ : state) {
        const auto colour = static_cast<std::uint8_t>(1 + (++c % 7));
        std::memset(seen.data(), 0, seen.size());
        int head = 0, tail = 0;
        const int seed = kNoise.seed_y * kScreenWidth + kNoise.seed_x;
        seen[seed] = 1;
        queue[tail++] = seed;
        while (head < tail) {
            const int at = queue[head++], x = at % kScreenWidth, y = at / kScreenWidth;
            screen_put(x, y, colour);
            const int next[4] = {x > 0 ? at - 1 : -1, x < kScreenWidth - 1 ? at + 1 : -1,
                                 y > 0 ? at - kScreenWidth : -1, y < kScreenHeight - 1 ? at + kScreenWidth : -1};
            for (const int n : next) {
                if (n < 0 || seen[n]) continue;
                seen[n] = 1;
                if (screen_get(n % kScreenWidth, n / kScreenWidth) != flood_shapes::kBorder) queue[tail++] = n;
            }
        }
        benchmark::ClobberMemory();
    }
    closegraph();
}
BENCHMARK(BM_BreadthFirstNoise);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({
        {"BM_BarFullScreen", "BM_Memset307200", "full-screen bar / memset of 307,200 bytes (goal <= 1.5)"},
        {"BM_LineFarEnds", "BM_Line640OnScreen", "line with ends near +-32767 / 640-pixel line (goal <= 2)"},
        {"BM_Floodfill200", "BM_Bar200", "200 x 200 floodfill / bar of the same 200 x 200"},
        {"BM_FloodfillNoise", "BM_BreadthFirstNoise", "floodfill of 30% noise / breadth-first fill of it"},
    });
    return run_benchmarks(argc, argv, reporter);
}
