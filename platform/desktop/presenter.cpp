// Frames on the window's own surface (on X11 a shared-memory image that sends only the rectangles
// asked for). The core composes straight into it where its pixels are 32-bit RGB; any other
// format (a 30-bit display, say) is composed into a 32-bit copy of the window's size that SDL
// converts rectangle by rectangle.
#include <time.h>

#include <atomic>
#include <cstdint>

#include "platform/desktop/machine.h"
#include "platform/windowed/windowed.h"

namespace {

SDL_Surface* g_shadow = nullptr;  // the 32-bit copy, when the window's format is another
bool g_via_shadow = false;
std::uint64_t g_started_ns = 0;
std::atomic<std::uint64_t> g_present_ns{0};  // the machine thread's CPU time composing and putting

std::uint64_t thread_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

FrameTarget target_of(SDL_Surface* s, FrameTarget::Order order) {
    FrameTarget t;
    t.pixels = static_cast<std::uint32_t*>(s->pixels);
    t.pitch = s->pitch / 4;
    t.width = s->w;
    t.height = s->h;
    t.order = order;
    return t;
}

}  // namespace

int presenter_refresh_hz() {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_handle()), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

FrameTarget machine_frame_target() {
    g_started_ns = thread_ns();
    SDL_Surface* window = SDL_GetWindowSurface(window_handle());
    if (!window || !window->pixels) return {};
    const Uint32 format = window->format->format;
    g_via_shadow = false;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) return target_of(window, FrameTarget::kXrgb);
    if (format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888) return target_of(window, FrameTarget::kXbgr);
    if (!g_shadow || g_shadow->w != window->w || g_shadow->h != window->h) {
        SDL_FreeSurface(g_shadow);
        g_shadow = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!g_shadow) return {};
        SDL_SetSurfaceBlendMode(g_shadow, SDL_BLENDMODE_NONE);
    }
    g_via_shadow = true;
    return target_of(g_shadow, FrameTarget::kXrgb);
}

void machine_frame_put(const FrameRect* rects, int n, bool whole) {
    SDL_Surface* window = SDL_GetWindowSurface(window_handle());
    SDL_Rect sent[2];
    for (int i = 0; i < n && i < 2; ++i) sent[i] = {rects[i].x, rects[i].y, rects[i].w, rects[i].h};
    if (window && g_via_shadow) {
        for (int i = 0; i < n && i < 2; ++i) {
            SDL_Rect r = sent[i];
            SDL_BlitSurface(g_shadow, &sent[i], window, &r);
        }
    }
    if (whole) {
        SDL_UpdateWindowSurface(window_handle());
    } else {
        SDL_UpdateWindowSurfaceRects(window_handle(), sent, n < 2 ? n : 2);
    }
    g_present_ns.fetch_add(thread_ns() - g_started_ns, std::memory_order_relaxed);
}

double presenter_cpu_seconds() { return static_cast<double>(g_present_ns.load(std::memory_order_relaxed)) / 1e9; }
