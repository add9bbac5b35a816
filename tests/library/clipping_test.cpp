// The clipping proof without clang: every primitive at the edge values of int16 and int, then
// seeded random call sequences. The framebuffer aborts on any unclipped call, and this test runs
// under ASan/UBSan in the sanitizer build.
#include <csignal>
#include <cstdio>
#include <random>
#include <vector>

#include "tests/library/clip_ops.h"
#include "tests/support/screen_test.h"

namespace {

constexpr int kEdges[] = {-2147483647 - 1, -32768, -32767, -1, 0, 1, 320, 479, 480, 639, 640, 32767, 2147483647};

class Clipping : public ScreenTest {};

// The framebuffer aborts on an unclipped call, which ends the process before gtest can report;
// this says which input did it.
unsigned g_seed;
volatile int g_run = -1;
extern "C" void report_run(int) {
    if (g_run >= 0) std::fprintf(stderr, "clipping: aborted in seed %u, run %d\n", g_seed, g_run);
}

TEST_F(Clipping, EdgeValuesInEveryArgument) {
    for (int a : kEdges)
        for (int b : kEdges) {
            putpixel(a, b, 7);
            (void)getpixel(a, b);
            for (int c : kEdges)
                for (int d : kEdges) {
                    line(a, b, c, d);
                    rectangle(a, b, c, d);
                    raster_line(a, b, c, d, 3);
                }
            for (int c : kEdges) {
                if (c == 2147483647 || c == -2147483647 - 1) continue;  // whole-screen bars below
                bar(a, b, c, c);
            }
        }
    for (int x : kEdges)
        for (int y : kEdges)
            for (int r : kEdges) pieslice(x, y, 0, 360, r);
    bar(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
    for (int x : kEdges)
        for (int y : kEdges) {
            setfillstyle(SOLID_FILL, x);
            floodfill(x, y, 3);
        }
    for (int x : kEdges)
        for (int y : kEdges)
            for (int size = 0; size <= 11; ++size) {
                settextstyle(size % 2, HORIZ_DIR, size);
                outtextxy(x, y, "Wg|_MERCOLEDI'");
            }
    (void)graphresult();
}

TEST_F(Clipping, SeededRandomCallSequences) {
    const unsigned seed = 4242u;
    g_seed = seed;
    std::signal(SIGABRT, report_run);
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> input(256);
    for (int run = 0; run < 10000; ++run) {
        for (auto& b : input) b = static_cast<std::uint8_t>(rng());
        g_run = run;
        run_clip_ops(input.data(), input.size());
        (void)graphresult();
    }
    g_run = -1;
    std::signal(SIGABRT, SIG_DFL);
}

}  // namespace
