// What the window costs, under an Xvfb display of the benchmark's own (1920 x 1080, so the
// window opens at 2x), each figure against a bare SDL program doing the same work, measured in
// the same run (tests/desktop/bare_sdl.cpp):
// - a whole frame (palette conversion with the arrow, 2x into the window's surface, sent), as
//   the machine thread's CPU time per frame;
// - a frame in which only the arrow moved, by the presenter's path (its two rectangles into the
//   window's surface, sent as update rectangles) and by the renderer's (the rectangles into a
//   texture, the texture copied to the window, presented): which path sends less;
// - a step as the window shows it: the program thread's time for the redraw, and the machine
//   thread's for the frame that shows it;
// - the time from the start to the first frame on screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "tests/desktop/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

const Xvfb* g_x = nullptr;
std::string g_self;
std::map<std::string, double> g_ms;  // each case's figure, for the ratio lines

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The bare program's figure for a job, or a negative number when it failed.
double bare(const std::string& job, int frames) {
    int status = 0;
    const std::string out = g_x->run(std::string(BARE_SDL) + " " + job + " " + std::to_string(frames), &status, 60);
    return status == 0 ? std::atof(out.c_str()) : -1;
}

void BM_Bare(benchmark::State& state, const char* job) {
    double ms = 0;
    for (auto _ : state) {
        ms = bare(job, 200);
        if (ms < 0) {
            state.SkipWithError("the bare program failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    g_ms[std::string("bare ") + job] = state.counters["cpu_ms_per_frame"] = ms;
}

bool open_graphics() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return false;
    REGPACK show{};
    show.r_ax = 0x01;
    intr(0x33, &show);  // with the driver's cursor, as the program runs
    return true;
}

void set_cursor(int x, int y) {
    REGPACK r{};
    r.r_ax = 0x04;
    r.r_cx = static_cast<std::uint16_t>(x);
    r.r_dx = static_cast<std::uint16_t>(y);
    intr(0x33, &r);
}

// Waits for the frame that shows what was just done.
void await_frame(unsigned long before) {
    while (desktop_frames_presented() == before) delay(1);
}

// The machine thread's CPU time per frame, each frame asked for by one change: a pixel
// (whole frames) or the cursor moved (arrow frames). The present alone is the bare program's
// work; the whole thread adds waking, the program's call and, for the arrow, moving the host
// pointer with it.
void BM_Giornata(benchmark::State& state, bool whole) {
    if (!open_graphics()) {
        state.SkipWithError("initgraph failed");
        return;
    }
    int n = 0, cx = 100, cy = 100;
    const double cpu0 = desktop_machine_cpu_seconds(), present0 = desktop_present_cpu_seconds();
    for (auto _ : state) {
        ++n;
        const unsigned long before = desktop_frames_presented();
        if (whole) {
            putpixel(n * 7 % 640, n % 480, n & 15);
        } else {
            cx = 100 + (cx + 37) % 400;
            cy = 100 + (cy + 23) % 250;
            set_cursor(cx, cy);
        }
        await_frame(before);
    }
    const double iterations = static_cast<double>(state.iterations());
    const std::string name = whole ? "giornata frame" : "giornata surface";
    g_ms[name] = state.counters["cpu_ms_per_frame"] = (desktop_present_cpu_seconds() - present0) * 1000 / iterations;
    g_ms[name + " thread"] = state.counters["thread_ms_per_frame"] = (desktop_machine_cpu_seconds() - cpu0) * 1000 / iterations;
    closegraph();
}

// A redraw like a step's: the value box with its number, the weekday bar with its name in the
// triplex font.
void step_redraw(int n) {
    char digits[8];
    itoa(1 + n % 31, digits, 10);
    setfillstyle(SOLID_FILL, 2);
    bar(240, 140, 270, 160);
    setcolor(4);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(247, 147, digits);
    setfillstyle(SOLID_FILL, 3);
    bar(190, 250, 330, 285);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(200, 255, n % 2 ? "MERCOLEDI'" : "DOMENICA");
}

void BM_StepInWindow(benchmark::State& state) {
    if (!open_graphics()) {
        state.SkipWithError("initgraph failed");
        return;
    }
    double program_ms = 0;
    int n = 0;
    const double cpu0 = desktop_machine_cpu_seconds();
    for (auto _ : state) {
        const unsigned long before = desktop_frames_presented();
        const auto start = Clock::now();
        step_redraw(n++);
        const double ms = ms_since(start);
        program_ms += ms;
        state.SetIterationTime(ms / 1000);
        await_frame(before);
    }
    const double iterations = static_cast<double>(state.iterations());
    g_ms["step program"] = state.counters["program_ms"] = program_ms / iterations;
    g_ms["step machine"] = state.counters["machine_ms"] = (desktop_machine_cpu_seconds() - cpu0) * 1000 / iterations;
    closegraph();
}

// The time a child process of ours reports for its start, in milliseconds.
void BM_FirstFrame(benchmark::State& state, bool giornata) {
    double total = 0;
    for (auto _ : state) {
        int status = 0;
        const std::string out = g_x->run(giornata ? g_self + " --first-frame" : std::string(BARE_SDL) + " first", &status);
        const double ms = status == 0 ? std::atof(out.c_str()) : -1;
        if (ms < 0) {
            state.SkipWithError("the child failed");
            return;
        }
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    g_ms[giornata ? "giornata first" : "bare first"] = state.counters["ms"] = total / static_cast<double>(state.iterations());
}

// The child: from the first call to the first frame with the screen's content on it.
int first_frame() {
    const auto start = Clock::now();
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;
    await_frame(0);
    std::printf("%.3f\n", ms_since(start));
    closegraph();
    return 0;
}

void ratio(const char* text, const char* what, const char* base) {
    if (g_ms.count(what) && g_ms.count(base) && g_ms[base] > 0)
        std::printf("  %-70s %.3g\n", text, g_ms[what] / g_ms[base]);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Bare, frame, "frame")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Giornata, frame, true)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare, surface, "surface")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare, texture, "texture")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Giornata, arrow, false)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepInWindow)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstFrame, bare, false)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, giornata, true)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int giornata_main() {
    int argc = desktop_argc();
    char** argv = desktop_argv();
    if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) return first_frame();
    g_self = argv[0];
    Xvfb x(1920, 1080);
    if (x.display().empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    g_x = &x;
    setenv("DISPLAY", x.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nagainst the bare SDL program of this run (CPU time per frame unless said):\n");
    ratio("whole frame, present / bare program", "giornata frame", "bare frame");
    ratio("whole frame, all of the machine thread / bare program", "giornata frame thread", "bare frame");
    if (g_ms.count("giornata frame"))
        std::printf("  %-70s %.3g\n", "whole frame, present, share of a 16.7 ms refresh (goal 0.15)",
                    g_ms["giornata frame"] / kFrameMs);
    ratio("arrow moved, present / bare program by the same surface path", "giornata surface", "bare surface");
    ratio("arrow moved, all of the machine thread / bare by the surface path", "giornata surface thread", "bare surface");
    ratio("arrow moved, bare by the renderer's texture path / bare by the surface path", "bare texture", "bare surface");
    ratio("step, program thread's redraw / machine thread's frame that shows it", "step program", "step machine");
    ratio("time to the first frame / bare program's (goal 1.3)", "giornata first", "bare first");
    return 0;
}
