// What the window costs, under an Xvfb display of the benchmark's own (1920 x 1080, so the
// window opens at 2x), each figure against a bare SDL program doing the same work, measured in
// the same run (tests/desktop/bare_sdl.cpp):
// - a whole frame (palette conversion with the arrow, 2x into the window's surface, sent), as
//   the CPU time per frame of the whole machine thread (waking, the program's call, the present)
//   against the bare program's only thread;
// - a frame in which only the arrow moved (the host pointer moved with it, as 04h moves it), by
//   the presenter's path (its two rectangles into the window's surface, sent as update
//   rectangles), and the bare program's by the renderer's (the rectangles into a texture, the
//   texture copied to the window, presented): which path sends less;
// - a step as the window shows it: the program thread's time for the redraw, and the machine
//   thread's for the frame that shows it;
// - the time from the exec of a process to its first frame on the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <thread>

#include "platform/desktop/desktop.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "tests/desktop/xvfb.h"
#include "tests/support/bench_ratio.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

const Xvfb* g_x = nullptr;
std::string g_self;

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
    state.counters["cpu_ms_per_frame"] = ms;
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
// (whole frames) or the cursor moved (arrow frames, the host pointer moved with it). All of the
// thread is compared, as the bare program's only thread does the same work: it wakes, moves the
// pointer for an arrow frame and presents (the present alone is kept as a counter).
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
    state.counters["cpu_ms_per_frame"] = (desktop_present_cpu_seconds() - present0) * 1000 / iterations;
    state.counters["thread_ms_per_frame"] = (desktop_machine_cpu_seconds() - cpu0) * 1000 / iterations;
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
    state.counters["program_ms"] = program_ms / iterations;
    state.counters["machine_ms"] = (desktop_machine_cpu_seconds() - cpu0) * 1000 / iterations;
    closegraph();
}

double monotonic_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Starts program with its arguments and reads the one line it writes: the CLOCK_MONOTONIC time
// at which its first frame was on the screen. Returns the milliseconds from just before the
// exec to then, or a negative number when it failed or took more than 10 s.
double exec_to_first_frame(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) return -1;
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const double start = monotonic_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (pid > 0 && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    if (pid <= 0) return -1;
    kill(pid, SIGKILL);  // a child that did not end by itself
    int status = 0;
    waitpid(pid, &status, 0);
    const double at = line.empty() ? -1 : std::atof(line.c_str());
    return at > start ? at - start : -1;
}

// From the exec to the first frame, the same for both programs.
void BM_FirstFrame(benchmark::State& state, bool giornata) {
    double total = 0;
    for (auto _ : state) {
        const double ms = giornata ? exec_to_first_frame({g_self, "--first-frame"}) : exec_to_first_frame({BARE_SDL, "first"});
        if (ms < 0) {
            state.SkipWithError("the child failed");
            return;
        }
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations());
}

// The child: opens the window and writes when its first frame was on the screen (looked at
// every 50 us, finer than the frame's own cost).
int first_frame() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;
    while (desktop_frames_presented() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    std::printf("%.3f\n", monotonic_ms());
    std::fflush(stdout);
    closegraph();
    return 0;
}

// The cases' names as the table lists them.
const char* const kBareFrame = "BM_Bare/frame/iterations:1/manual_time";
const char* const kFrame = "BM_Giornata/frame/iterations:200";
const char* const kBareSurface = "BM_Bare/surface/iterations:1/manual_time";
const char* const kBareTexture = "BM_Bare/texture/iterations:1/manual_time";
const char* const kArrow = "BM_Giornata/arrow/iterations:200";
const char* const kStep = "BM_StepInWindow/iterations:100/manual_time";
const char* const kBareFirst = "BM_FirstFrame/bare/iterations:20/manual_time";
const char* const kFirst = "BM_FirstFrame/giornata/iterations:20/manual_time";

// Against the bare program, then the whole frame's share of a refresh.
class Summary : public RatioReporter {
public:
    Summary()
        : RatioReporter({
              {kFrame, kBareFrame, "whole frame, machine thread / bare program (CPU per frame)",
               "thread_ms_per_frame", "cpu_ms_per_frame"},
              {kArrow, kBareSurface, "arrow moved, machine thread / bare by the same surface path",
               "thread_ms_per_frame", "cpu_ms_per_frame"},
              {kBareTexture, kBareSurface, "arrow moved, bare by the texture path / bare by the surface path",
               "cpu_ms_per_frame", "cpu_ms_per_frame"},
              {kStep, kStep, "step, program's redraw / machine thread's frame showing it", "program_ms",
               "machine_ms"},
              {kFirst, kBareFirst, "exec to the first frame / bare program's (goal 1.1)", "ms", "ms"},
          }) {}
    void Finalize() override {
        RatioReporter::Finalize();
        const double frame = figure(kFrame, "thread_ms_per_frame");
        if (frame >= 0)
            std::printf("  %-64s %.3g\n", "whole frame, machine thread, share of a 16.7 ms refresh (goal 0.15)",
                        frame / kFrameMs);
    }
};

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
    x.use();
    Summary summary;
    return run_benchmarks(argc, argv, summary);
}
