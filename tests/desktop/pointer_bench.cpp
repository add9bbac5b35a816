// The window as the user feels it, under an Xvfb display of the benchmark's own: how long after a
// pointer move the arrow is on the screen, and what the machine thread costs at rest, with the
// pointer outside the window and while the pointer moves, with the program counting all the while
// (the window probe held in a loop that makes no platform call). The baseline, in the same run: a
// bare SDL2 program that, like the machine, sleeps until an event and then sends the two
// rectangles the arrow left and entered, at most once a refresh.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/xvfb.h"
#include "tests/support/bench_ratio.h"
#include "tests/support/pointer_probe.h"

namespace {

using pointer_probe::Clock;
using pointer_probe::ms_since;
using namespace std::chrono_literals;
constexpr double kRefreshMs = 1000.0 / 60;

const Xvfb* g_x = nullptr;
Display* g_display = nullptr;


// One of the two programs, started on the benchmark's display.
class Program {
public:
    explicit Program(bool giornata) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            if (giornata) {
                execl(WINDOW_PROBE, WINDOW_PROBE, "window", static_cast<char*>(nullptr));
            } else {
                execl(BARE_SDL, BARE_SDL, "arrow", static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        const std::string name = giornata ? "GIORNATA" : "bare";
        if (giornata && !(line() == "ready" && ask("show") == "ok" && ask("count") == "counting")) return;
        int status = 0;
        const std::string id = g_x->run("xdotool search --sync --onlyvisible --name '^" + name + "$'", &status);
        if (status != 0) return;
        ::Window child;
        XTranslateCoordinates(g_display, std::stoul(id), DefaultRootWindow(g_display), 0, 0, &x_, &y_, &child);
        ok_ = true;
        std::this_thread::sleep_for(300ms);  // the first frames shown
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status;
            waitpid(pid_, &status, 0);
        }
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool ok() const { return ok_; }
    int root_x(int sx) const { return x_ + 2 * sx; }
    int root_y(int sy) const { return y_ + 2 * sy; }

    // CPU time of the process's main thread (the machine thread, or the bare program's only one).
    double main_thread_cpu_s() const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat");
        double ns = 0;
        f >> ns;
        return ns / 1e9;
    }

private:
    std::string line() {
        std::string l;
        char c;
        pollfd p{out_, POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(out_, &c, 1) == 1 && c != '\n') l += c;
        return l;
    }
    std::string ask(const std::string& command) {
        const std::string l = command + "\n";
        if (write(in_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) return "";
        return line();
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    int x_ = 0, y_ = 0;
    bool ok_ = false;
};

// From a warp of the host pointer to the arrow's body (one pixel right of its tip and two down)
// showing white at the new place, looked at every 100 us (a look itself is a round trip to the
// X server, some tens of microseconds).
void BM_PointerToArrow(benchmark::State& state, bool giornata) {
    Program p(giornata);
    if (!p.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const int sx = 40 + (i * 137) % 520, sy = 40 + (i * 89) % 380;
        ++i;
        const int bx = p.root_x(sx + 1), by = p.root_y(sy + 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + (i * 7) % 37));  // any phase of a refresh
        const double t = pointer_probe::warp_to_white(g_display, p.root_x(sx), p.root_y(sy), bx, by);
        ms.push_back(t);
        state.SetIterationTime(t / 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

enum class Pointer { kRest, kAway, kMoving };

// The main thread's share of a core over 10 s: the pointer at rest over the window, at rest
// outside it (at the display's top-left corner), or circling over the window (a warp every 2 ms,
// as a mouse reports at 500 Hz; a warp is no device's motion, so only the window's own motion
// events tell of it).
void BM_MachineCpu(benchmark::State& state, bool giornata, Pointer pointer) {
    Program p(giornata);
    if (!p.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const bool moving = pointer == Pointer::kMoving;
    if (pointer == Pointer::kAway) {
        pointer_probe::warp(g_display, p.root_x(320), p.root_y(240));  // in, then out: the program has seen it leave
        std::this_thread::sleep_for(200ms);
        pointer_probe::warp(g_display, 2, 2);
    } else {
        pointer_probe::warp(g_display, p.root_x(320), p.root_y(240));
    }
    // At rest, from when the machine has settled: for a second after its last frame (the arrow
    // put at the edge, say) the presenter still looks once a refresh for a change it may not
    // have heard of. That second is in neither program's share.
    std::this_thread::sleep_for(moving ? 200ms : 1200ms);
    double share = 0;
    for (auto _ : state) {
        const double cpu0 = p.main_thread_cpu_s();
        const auto start = Clock::now();
        for (int n = 0; ms_since(start) < 10000; ++n) {
            if (moving) {
                const double a = n * 0.01;
                pointer_probe::warp(g_display, p.root_x(320 + static_cast<int>(200 * std::cos(a))),
                                    p.root_y(240 + static_cast<int>(150 * std::sin(a))));
            }
            std::this_thread::sleep_for(2ms);
        }
        share = (p.main_thread_cpu_s() - cpu0) / (ms_since(start) / 1000);
        state.SetIterationTime(share);  // the table's time shows the share
    }
    state.counters["core_percent"] = 100 * share;
}

// The cases' names as the table lists them.
const char* const kBareLatency = "BM_PointerToArrow/bare/iterations:40/manual_time";
const char* const kLatency = "BM_PointerToArrow/giornata/iterations:40/manual_time";
const char* const kRestBare = "BM_MachineCpu/rest_bare/iterations:1/manual_time";
const char* const kRest = "BM_MachineCpu/rest_giornata/iterations:1/manual_time";
const char* const kAwayBare = "BM_MachineCpu/away_bare/iterations:1/manual_time";
const char* const kAway = "BM_MachineCpu/away_giornata/iterations:1/manual_time";
const char* const kMovingBare = "BM_MachineCpu/moving_bare/iterations:1/manual_time";
const char* const kMoving = "BM_MachineCpu/moving_giornata/iterations:1/manual_time";

// Against the bare program, then the worst case in refreshes and each thread's share of a core
// (at rest both are near nothing, where a ratio says nothing).
class Summary : public RatioReporter {
public:
    Summary()
        : RatioReporter({
              {kLatency, kBareLatency, "pointer to arrow, median / bare median (goal <= 1.3)", "median_ms",
               "median_ms"},
              {kMoving, kMovingBare, "machine thread, pointer moving / bare program's main thread", "core_percent",
               "core_percent"},
          }) {}
    void Finalize() override {
        RatioReporter::Finalize();
        const double worst = figure(kLatency, "worst_ms"), bare_worst = figure(kBareLatency, "worst_ms");
        if (worst >= 0 && bare_worst >= 0)
            std::printf("  %-64s %.3g\n", "pointer to arrow, worst - bare worst, 60 Hz refreshes (goal <= 1)",
                        (worst - bare_worst) / kRefreshMs);
        const auto share = [&](const char* what, const char* name, const char* goal) {
            const double v = figure(name, "core_percent");
            if (v >= 0) std::printf("  %-64s %.3f%%%s\n", what, v, goal);
        };
        share("machine thread at rest, share of a core", kRest, " (goal < 1%)");
        share("bare program at rest, share of a core", kRestBare, "");
        share("machine thread, pointer outside, share of a core", kAway, " (goal 0.00%)");
        share("bare program, pointer outside, share of a core", kAwayBare, "");
        share("machine thread, pointer moving, share of a core", kMoving, " (goal < 10%)");
        share("bare program, pointer moving, share of a core", kMovingBare, "");
    }
};

}  // namespace

BENCHMARK_CAPTURE(BM_PointerToArrow, bare, false)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointerToArrow, giornata, true)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MachineCpu, rest_bare, false, Pointer::kRest)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_MachineCpu, rest_giornata, true, Pointer::kRest)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_MachineCpu, away_bare, false, Pointer::kAway)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_MachineCpu, away_giornata, true, Pointer::kAway)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_MachineCpu, moving_bare, false, Pointer::kMoving)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_MachineCpu, moving_giornata, true, Pointer::kMoving)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) {
    Xvfb x(1920, 1080);
    if (x.display().empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    g_x = &x;
    x.use();
    g_display = XOpenDisplay(x.display().c_str());
    if (!g_display) return 1;
    Summary summary;
    const int status = run_benchmarks(argc, argv, summary);

    XCloseDisplay(g_display);
    return status;
}
