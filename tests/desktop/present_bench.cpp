// What the window costs, under an Xvfb display of the benchmark's own (1920 x 1080, so the
// window opens at 2x): a frame's palette conversion, upload and present, and the time from
// initgraph to the first frame on screen, each against a bare SDL program doing the same work
// measured in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "tests/desktop/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

const Xvfb* g_x = nullptr;
std::string g_self;
double g_bare_present_ms[2] = {0, 0};
double g_bare_first_ms = 0;

const char* renderer_name(int i) { return i == 0 ? "software" : "opengl"; }

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A bare SDL program's frame: the same 640 x 480 index image through a 16-colour table into a
// streaming texture, scaled 2x, presented.
struct Bare {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint8_t> index = std::vector<std::uint8_t>(640 * 480, 0);
    std::uint32_t colour[16];

    bool open() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480)
                           : nullptr;
        for (int i = 0; i < 16; ++i) colour[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x111111);
        return texture != nullptr;
    }
    void frame() {
        void* p;
        int pitch;
        SDL_LockTexture(texture, nullptr, &p, &pitch);
        for (int y = 0; y < 480; ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(p) + y * pitch);
            for (int x = 0; x < 640; ++x) line[x] = colour[index[y * 640 + x] & 15];
        }
        SDL_UnlockTexture(texture);
        SDL_RenderClear(renderer);
        const SDL_Rect dst{0, 0, 1280, 960};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }
    void close() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void BM_BarePresent2x(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    setenv("SDL_RENDER_DRIVER", renderer_name(r), 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    Bare bare;
    if (!bare.open()) {
        state.SkipWithError(SDL_GetError());
        bare.close();
        return;
    }
    int n = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        bare.index[static_cast<size_t>(n++ * 7919) % bare.index.size()] ^= 5;
        bare.frame();
    }
    const double ms = ms_since(start) / static_cast<double>(state.iterations());
    g_bare_present_ms[r] = ms;
    state.counters["ms_per_frame"] = ms;
    state.counters["of_16.7ms"] = ms / kFrameMs;
    state.SetLabel(renderer_name(r));
    bare.close();
}

void BM_GiornataPresent2x(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    setenv("SDL_RENDER_DRIVER", renderer_name(r), 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        state.SkipWithError("initgraph failed");
        return;
    }
    REGPACK show{};
    show.r_ax = 0x01;
    intr(0x33, &show);  // with the driver's cursor, as the program runs
    // Each iteration: one pixel drawn, then the machine thread's frame that shows it; the cost is
    // the machine thread's CPU time per frame.
    int n = 0;
    const double cpu_start = desktop_machine_cpu_seconds();
    for (auto _ : state) {
        ++n;
        const unsigned long before = desktop_frames_presented();
        putpixel(n * 7 % 640, n % 480, n & 15);
        while (desktop_frames_presented() == before) {
        }
    }
    const double ms = (desktop_machine_cpu_seconds() - cpu_start) * 1000 / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["of_16.7ms"] = ms / kFrameMs;
    if (g_bare_present_ms[r] > 0) state.counters["vs_bare"] = ms / g_bare_present_ms[r];
    state.SetLabel(renderer_name(r));
    closegraph();
}

// The time a child process of ours reports for its start, in milliseconds.
double child_first_frame_ms(const char* which) {
    int status = 0;
    const std::string out = g_x->run("env -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION " + g_self +
                                         " --first-frame=" + which,
                                     &status);
    return status == 0 ? std::atof(out.c_str()) : -1;
}

void BM_FirstFrame(benchmark::State& state, const char* which) {
    double total = 0;
    for (auto _ : state) {
        const double ms = child_first_frame_ms(which);
        if (ms < 0) {
            state.SkipWithError("the child failed");
            return;
        }
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double ms = total / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    if (std::strcmp(which, "bare") == 0) {
        g_bare_first_ms = ms;
    } else if (g_bare_first_ms > 0) {
        state.counters["vs_bare"] = ms / g_bare_first_ms;
    }
}

// The children: from the first call to the first frame with the screen's content on it.
int first_frame(const char* which) {
    const auto start = Clock::now();
    if (std::strcmp(which, "bare") == 0) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Bare bare;
        if (!bare.open()) return 1;
        bare.frame();
        std::printf("%.3f\n", ms_since(start));
        bare.close();
        return 0;
    }
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) return 1;  // graphresult is a platform call: it shows the frame
    std::printf("%.3f\n", ms_since(start));
    closegraph();
    return 0;
}

}  // namespace

BENCHMARK(BM_BarePresent2x)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiornataPresent2x)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, bare, "bare")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, giornata, "giornata")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int giornata_main() {
    int argc = desktop_argc();
    char** argv = desktop_argv();
    if (argc > 1 && std::strncmp(argv[1], "--first-frame=", 14) == 0) return first_frame(argv[1] + 14);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
