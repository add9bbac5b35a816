// GIORNATA.EXE under Wine as the user feels it, on an Xvfb display of the benchmark's own: how
// long after a pointer move the arrow is on the screen, and what the machine thread (the
// process's main thread, which holds the window) costs at rest while the program counts. The
// baseline, in the same run and the same Wine: the bare Win32 program, which draws the arrow at
// each WM_MOUSEMOVE on one thread and nothing else.
//   windows_pointer_bench WINE_SH GIORNATA.EXE BARE.EXE [benchmark flags]   (WINEPREFIX set)
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/xvfb.h"
#include "tests/support/bench_ratio.h"
#include "tests/support/pointer_probe.h"

namespace {

using pointer_probe::Clock;
using pointer_probe::ms_since;
using namespace std::chrono_literals;

const Xvfb* g_x = nullptr;
Display* g_display = nullptr;
const char* g_wine = nullptr;
const char* g_exe[2] = {nullptr, nullptr};  // bare, GIORNATA


// One of the two programs under Wine, its window found and shown for a moment.
class Program {
public:
    explicit Program(bool giornata) {
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(g_wine, g_wine, g_exe[giornata], static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        const std::string name = giornata ? "GIORNATA" : "bare";
        const std::string id =
            g_x->run("xdotool search --sync --onlyvisible --name '^" + name + "$' | head -n1", &status, 30);
        if (status != 0 || id.empty()) return;
        ::Window child;
        XTranslateCoordinates(g_display, std::stoul(id), DefaultRootWindow(g_display), 0, 0, &x_, &y_, &child);
        ok_ = true;
        std::this_thread::sleep_for(500ms);  // the first frames shown
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status;
            waitpid(pid_, &status, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool ok() const { return ok_; }
    int root_x(int sx) const { return x_ + 2 * sx; }
    int root_y(int sy) const { return y_ + 2 * sy; }

    // CPU time of the process's main thread: the Windows program's first thread (GIORNATA's
    // machine thread, the bare program's only one).
    double main_thread_cpu_s() const {
        std::ifstream f("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat");
        double ns = 0;
        f >> ns;
        return ns / 1e9;
    }

private:
    pid_t pid_ = -1;
    int x_ = 0, y_ = 0;
    bool ok_ = false;
};

// From a warp of the host pointer to the arrow's body (one pixel right of its tip and two down)
// showing white at the new place, looked at every 100 us. The places lie in the black band left
// of the date window, where nothing else is white.
void BM_PointerToArrow(benchmark::State& state, bool giornata) {
    Program p(giornata);
    if (!p.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const int sx = 10 + (i * 37) % 110, sy = 10 + (i * 89) % 440;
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

// The main thread's share of a core over 10 s with the pointer resting on the window (on no
// button): GIORNATA counts all the while on its own thread.
void BM_MachineCpuAtRest(benchmark::State& state, bool giornata) {
    Program p(giornata);
    if (!p.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    pointer_probe::warp(g_display, p.root_x(100), p.root_y(400));
    std::this_thread::sleep_for(1500ms);  // past the core's second of looking after the last frame
    double share = 0;
    for (auto _ : state) {
        const double cpu0 = p.main_thread_cpu_s();
        const auto start = Clock::now();
        std::this_thread::sleep_for(10s);
        share = (p.main_thread_cpu_s() - cpu0) / (ms_since(start) / 1000);
        state.SetIterationTime(share);  // the table's time shows the share
    }
    state.counters["core_percent"] = 100 * share;
}

const char* const kBareLatency = "BM_PointerToArrow/bare/iterations:40/manual_time";
const char* const kLatency = "BM_PointerToArrow/giornata/iterations:40/manual_time";
const char* const kRestBare = "BM_MachineCpuAtRest/bare/iterations:1/manual_time";
const char* const kRest = "BM_MachineCpuAtRest/giornata/iterations:1/manual_time";

class Summary : public RatioReporter {
public:
    Summary()
        : RatioReporter({
              {kLatency, kBareLatency, "pointer to arrow, median / bare median (goal <= 1)", "median_ms", "median_ms"},
              {kLatency, kBareLatency, "pointer to arrow, worst / bare worst (goal <= 1)", "worst_ms", "worst_ms"},
              {kRest, kRestBare, "machine thread at rest / bare program's main thread (goal <= 1)", "core_percent",
               "core_percent"},
          }) {}
    void Finalize() override {
        RatioReporter::Finalize();
        const double rest = figure(kRest, "core_percent"), bare = figure(kRestBare, "core_percent");
        if (rest >= 0 && bare >= 0)
            std::printf("  %-64s %.3g%% and %.3g%%\n", "at rest, share of a core: GIORNATA's machine thread, bare", rest, bare);
    }
};

}  // namespace

BENCHMARK_CAPTURE(BM_PointerToArrow, bare, false)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointerToArrow, giornata, true)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MachineCpuAtRest, bare, false)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_MachineCpuAtRest, giornata, true)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 4 || !std::getenv("WINEPREFIX")) {
        std::fprintf(stderr, "usage: %s WINE_SH GIORNATA.EXE BARE.EXE [benchmark flags], with WINEPREFIX set\n", argv[0]);
        return 2;
    }
    g_wine = argv[1];
    g_exe[1] = argv[2];
    g_exe[0] = argv[3];
    Xvfb x(1920, 1080);
    if (x.display().empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    g_x = &x;
    x.use();
    g_display = XOpenDisplay(x.display().c_str());
    if (!g_display) return 1;
    // The prefix's server with this display, for the whole run, as the window tests have it.
    std::system("wineserver --kill 2>/dev/null; wineserver --persistent </dev/null >/dev/null 2>&1");
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    std::system("wineserver --kill 2>/dev/null");
    XCloseDisplay(g_display);
    return 0;
}
