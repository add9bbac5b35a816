// The desktop machine's presenter, on the machine thread: at each display refresh in which
// something changed it shows the framebuffer through the palette, scaled by a whole number and
// letterboxed, with the mouse driver's cursor on top. A change of pixels, palette, size or an
// expose sends the whole image; a cursor that only moved sends the two rectangles it left and
// entered. It never waits for the program, nor for vertical sync.
#include <time.h>

#include <atomic>
#include <cstdint>

#include "platform/desktop/desktop.h"
#include "platform/desktop/machine.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/hosted/framebuffer.h"
#include "platform/library/library.h"
#include "platform/library/screen.h"

namespace {

// The palette hardware as the program last loaded it, written on the program thread.
std::atomic<std::uint8_t> g_attribute[16];
std::atomic<std::uint32_t> g_register[64];  // 6-bit red << 16 | green << 8 | blue

std::atomic<unsigned long> g_frames{0};
std::atomic<bool> g_presenting{false};
std::atomic<std::uint64_t> g_present_ns{0};  // the machine thread's CPU time inside present

std::uint64_t thread_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

struct Cursor {
    bool shown = false;
    int x = 0, y = 0;
    bool operator==(const Cursor&) const = default;
};

struct Presenter {
    SDL_Surface* image = nullptr;  // the screen at 1x with the cursor on it, in XRGB
    bool whole = true;              // the next frame sends everything
    bool have_frame = false;
    Cursor cursor;                  // as the window shows it
    std::uint64_t period = 1, last = 0;
    std::uint32_t colour[16] = {};
} g;

Cursor driver_cursor() {
    std::lock_guard<std::mutex> hold(driver_lock());
    const MouseDriver& d = mouse_driver();
    return {d.cursor_visible(), d.x, d.y};
}

void load_palette() {
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t c = g_register[g_attribute[i].load(std::memory_order_relaxed) & 63].load(std::memory_order_relaxed);
        g.colour[i] = 0xFF000000u | std::uint32_t{scale6to8(static_cast<std::uint8_t>(c >> 16))} << 16 |
                      std::uint32_t{scale6to8(static_cast<std::uint8_t>(c >> 8))} << 8 | scale6to8(static_cast<std::uint8_t>(c));
    }
}

// The screen rectangle the cursor covers there, clipped; empty when it is hidden.
SDL_Rect cursor_rect(const Cursor& c) {
    SDL_Rect r{0, 0, 0, 0};
    if (!c.shown) return r;
    const SDL_Rect all{0, 0, kScreenWidth, kScreenHeight}, arrow{c.x, c.y, kCursorWidth, kCursorHeight};
    if (!SDL_IntersectRect(&all, &arrow, &r)) r = {0, 0, 0, 0};
    return r;
}

// Rectangle r of the 1x image: the framebuffer through the palette, the cursor over it.
void paint(const SDL_Rect& r) {
    std::uint8_t index[kScreenWidth];
    std::uint32_t colour[16];  // a copy the stores below cannot alias
    for (int i = 0; i < 16; ++i) colour[i] = g.colour[i];
    auto* const pixels = static_cast<std::uint8_t*>(g.image->pixels);
    const int pitch = g.image->pitch;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + y * pitch) + r.x;
        framebuffer_read(y, r.x, r.x + r.w - 1, index);
        for (int i = 0; i < r.w; ++i) line[i] = colour[index[i] & 15];
        line -= r.x;
        const int row = y - g.cursor.y;
        if (!g.cursor.shown || row < 0 || row >= kCursorHeight) continue;
        for (int col = 0; col < kCursorWidth; ++col) {
            const int x = g.cursor.x + col;
            const char c = kCursorBitmap[row][col];
            if (x < r.x || x >= r.x + r.w || c == ' ') continue;
            line[x] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

// Rectangle r of the screen, scaled into the window's surface; returns where it went.
SDL_Rect blit(SDL_Surface* window, const SDL_Rect& r) {
    const Viewport& v = window_view();
    SDL_Rect src = r, dst{v.x0 + r.x * v.scale, v.y0 + r.y * v.scale, r.w * v.scale, r.h * v.scale};
    SDL_BlitScaled(g.image, &src, window, &dst);
    return dst;
}

void present(bool whole, const Cursor& now) {
    SDL_Surface* window = SDL_GetWindowSurface(window_handle());
    if (!window) return;
    const Cursor before = g.cursor;
    g.cursor = now;
    if (whole) {
        load_palette();
        const SDL_Rect all{0, 0, kScreenWidth, kScreenHeight};
        paint(all);
        const Viewport& v = window_view();
        // The letterbox, only where the image leaves some of the window uncovered.
        if (v.x0 > 0 || v.y0 > 0 || v.x0 + kScreenWidth * v.scale < window->w || v.y0 + kScreenHeight * v.scale < window->h)
            SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
        blit(window, all);
        SDL_UpdateWindowSurface(window_handle());
    } else {
        SDL_Rect sent[2];
        int n = 0;
        for (const Cursor& c : {before, now}) {
            const SDL_Rect r = cursor_rect(c);
            if (r.w <= 0) continue;
            paint(r);
            sent[n++] = blit(window, r);
        }
        if (n > 0) SDL_UpdateWindowSurfaceRects(window_handle(), sent, n);
    }
    g.whole = false;
    g.have_frame = true;
    g_frames.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void presenter_start() {
    if (!g.image) g.image = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (g.image) SDL_SetSurfaceBlendMode(g.image, SDL_BLENDMODE_NONE);
    int hz = 60;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_handle()), &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    g.period = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(hz);
    g.whole = true;
    g.have_frame = false;
}

void presenter_repaint() { g.whole = true; }

bool presenter_tick(int* wait_ms) {
    const std::uint64_t hz = SDL_GetPerformanceFrequency();
    const auto ms = [&](std::uint64_t ticks) { return static_cast<int>((ticks * 1000 + hz - 1) / hz); };
    // Nothing to show: the program's next change wakes the machine. A change it did not hear of
    // (one that met a frame being taken) is seen at the next refresh; after a second with
    // nothing taken, none can be pending, and the machine sleeps until woken.
    const std::uint64_t t = SDL_GetPerformanceCounter();
    *wait_ms = t - g.last < hz ? ms(g.period) : -1;
    if (!g.image) return false;
    const Cursor now = driver_cursor();
    if (!g.whole && !framebuffer_changed() && now == g.cursor) return false;
    if (g.have_frame && t - g.last < g.period) {
        *wait_ms = ms(g.period - (t - g.last));
        return false;
    }
    g.last = t;
    g_presenting.store(true);  // before the flag is taken: see desktop_caught_up
    const bool whole = framebuffer_take_changed() || g.whole || !g.have_frame;
    const std::uint64_t cpu0 = thread_ns();
    present(whole, now);
    g_present_ns.fetch_add(thread_ns() - cpu0, std::memory_order_relaxed);
    g_presenting.store(false);
    return true;
}

// The palette lives in the library's state; the machine keeps what the hardware was told.
void screen_attribute(int index, int reg) {
    g_attribute[index & 15].store(static_cast<std::uint8_t>(reg & 63), std::memory_order_relaxed);
    framebuffer_mark_changed();
}

void screen_register(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    g_register[reg & 63].store(std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue, std::memory_order_relaxed);
    framebuffer_mark_changed();
}

bool desktop_caught_up() {
    // The flag first: if the presenter took it, it said so before.
    return !framebuffer_changed() && !g_presenting.load();
}

double desktop_present_cpu_seconds() { return static_cast<double>(g_present_ns.load(std::memory_order_relaxed)) / 1e9; }

unsigned long desktop_frames_presented() { return g_frames.load(std::memory_order_relaxed); }
