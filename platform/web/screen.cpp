// The canvas's side of the library's screen. The pixels stay in the hosted framebuffer, which
// the page's thread reads from the shared memory while the program draws; the palette hardware
// is kept here; a frame is the framebuffer through the palette with the driver's arrow on top,
// RGBA at 1x, which the page puts on its canvas and scales there by CSS.
#include <emscripten.h>

#include <atomic>
#include <cstdint>

#include "platform/hosted/framebuffer.h"
#include "platform/hosted/machine.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/library/library.h"
#include "platform/library/screen.h"
#include "platform/web/web.h"

namespace {

// Written on the worker, read on the page's thread.
std::atomic<bool> g_cursor_moved{false};

// Page's thread only.
struct Cursor {
    bool shown = false;
    int x = 0, y = 0;
    bool operator==(const Cursor&) const = default;
};
struct Frame {
    std::uint32_t rgba[kScreenWidth * kScreenHeight];  // R, G, B, A bytes in memory order
    std::uint32_t colour[16];
    Cursor cursor;
    bool have = false;
    int rects[1 + 2 * 4];  // count, then x, y, w, h of each rectangle sent
} g;

constexpr std::uint32_t kOpaque = 0xFF000000u;  // little-endian: A is the fourth byte

std::uint32_t rgba(Rgb6 c) {
    return kOpaque | std::uint32_t{scale6to8(c.b)} << 16 | std::uint32_t{scale6to8(c.g)} << 8 | scale6to8(c.r);
}

void load_palette() {
    for (int i = 0; i < 16; ++i) g.colour[i] = rgba(framebuffer_register(framebuffer_attribute(i)));
}

Cursor driver_cursor() {
    std::lock_guard<std::mutex> hold(driver_lock());
    const MouseDriver& d = mouse_driver();
    return {d.cursor_visible(), d.x, d.y};
}

struct Rect {
    int x, y, w, h;
};

// The screen rectangle the cursor covers, clipped; empty when it is hidden.
Rect cursor_rect(const Cursor& c) {
    if (!c.shown) return {0, 0, 0, 0};
    const int x0 = c.x < 0 ? 0 : c.x, y0 = c.y < 0 ? 0 : c.y;
    const int x1 = c.x + kCursorWidth > kScreenWidth ? kScreenWidth : c.x + kCursorWidth;
    const int y1 = c.y + kCursorHeight > kScreenHeight ? kScreenHeight : c.y + kCursorHeight;
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangle r of the frame: the framebuffer through the palette, the cursor over it.
void paint(const Rect& r) {
    std::uint8_t index[kScreenWidth];
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* line = g.rgba + y * kScreenWidth;
        framebuffer_read(y, r.x, r.x + r.w - 1, index);
        for (int i = 0; i < r.w; ++i) line[r.x + i] = g.colour[index[i] & 15];
        const int row = y - g.cursor.y;
        if (!g.cursor.shown || row < 0 || row >= kCursorHeight) continue;
        for (int col = 0; col < kCursorWidth; ++col) {
            const int x = g.cursor.x + col;
            const char c = kCursorBitmap[row][col];
            if (x < r.x || x >= r.x + r.w || c == ' ') continue;
            line[x] = c == 'X' ? kOpaque : 0xFFFFFFFFu;
        }
    }
}

void send(const Rect& r) {
    int& n = g.rects[0];
    g.rects[1 + 4 * n] = r.x;
    g.rects[2 + 4 * n] = r.y;
    g.rects[3 + 4 * n] = r.w;
    g.rects[4 + 4 * n] = r.h;
    ++n;
}

}  // namespace

void frame_cursor_changed() { g_cursor_moved.store(true, std::memory_order_relaxed); }

// Worker: the page is asked to show its canvas in place of the text screen.
bool machine_screen_open(const char** why) {
    if (MAIN_THREAD_EM_ASM_INT({ return Module.giornataScreenOpen(); })) return true;
    *why = "the page's canvas cannot be drawn on (the browser gave no 2D context)";
    return false;
}

// Worker: back to the text screen.
void machine_screen_close() { MAIN_THREAD_EM_ASM({ Module.giornataScreenClose(); }); }

// The page looks at the framebuffer's flag at every animation frame: nothing to wake.
void machine_screen_changed() {}

extern "C" {

// Page's thread, at each animation frame: composes what changed since the last frame and
// returns the number of rectangles to put on the canvas (0: nothing changed). A change of
// pixels or palette, or the first frame, is one whole rectangle; a cursor that only moved is
// the rectangles it left and entered.
EMSCRIPTEN_KEEPALIVE int web_frame() {
    g.rects[0] = 0;
    const bool moved = g_cursor_moved.exchange(false, std::memory_order_relaxed);
    const Cursor now = driver_cursor();
    const bool whole = framebuffer_take_changed() || !g.have;
    if (!whole && (!moved || now == g.cursor)) return 0;
    const Cursor before = g.cursor;
    g.cursor = now;
    if (whole) {
        load_palette();
        const Rect all{0, 0, kScreenWidth, kScreenHeight};
        paint(all);
        send(all);
        g.have = true;
    } else {
        for (const Cursor& c : {before, now}) {
            const Rect r = cursor_rect(c);
            if (r.w <= 0) continue;
            paint(r);
            send(r);
        }
    }
    return g.rects[0];
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* web_frame_pixels() { return g.rgba; }
EMSCRIPTEN_KEEPALIVE const int* web_frame_rects() { return g.rects + 1; }

// Page's thread: the canvas is new (the program started again): the next frame is whole.
EMSCRIPTEN_KEEPALIVE void web_frame_reset() { g.have = false; }

}  // extern "C"
