// floodfill: a scanline fill over a fixed stack of pending segments (no heap, no recursion).
// A pixel is fillable when it is neither the border colour nor already the fill colour, so every
// fill turns fillable pixels into unfillable ones and the work always ends.
#include "platform/graphics.h"
#include "platform/library/core.h"
#include "platform/library/screen.h"
#include "platform/library/state.h"

namespace {

// A row still to look at: row y, between xl and xr, lies next to a filled run of row y - dir.
struct Pending {
    std::int16_t y, xl, xr, dir;
};

// Simple regions, even the whole screen, keep only a handful pending; a comb with a tooth on
// every other column keeps one per tooth. 1024 entries (8 KiB) leave room for several such rows.
constexpr int kPendingMax = 1024;
Pending g_pending[kPendingMax];
int g_count;
bool g_overflow;

std::uint8_t g_border, g_fill;

bool fillable(int x, int y) {
    const std::uint8_t c = screen_get(x, y);
    return c != g_border && c != g_fill;
}

void push(int y, int xl, int xr, int dir) {
    if (y < 0 || y >= kScreenHeight) return;
    if (g_count == kPendingMax) {
        g_overflow = true;
        return;
    }
    g_pending[g_count++] = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(xl),
                            static_cast<std::int16_t>(xr), static_cast<std::int16_t>(dir)};
}

// Fills the run of row y through x (fillable) and returns its ends.
void fill_run(int x, int y, int& left, int& right) {
    left = x;
    while (left > 0 && fillable(left - 1, y)) --left;
    right = x;
    while (right < kScreenWidth - 1 && fillable(right + 1, y)) ++right;
    screen_span(y, left, right, g_fill);
}

}  // namespace

void floodfill(int x, int y, int border) {
    if (!library_enter()) return;
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    g_border = static_cast<std::uint8_t>(border & 15);
    g_fill = library_fill_colour();
    if (!fillable(x, y)) return;  // on the border, or nothing left to change
    g_count = 0;
    g_overflow = false;

    int left, right;
    fill_run(x, y, left, right);
    push(y - 1, left, right, -1);
    push(y + 1, left, right, 1);
    while (g_count > 0 && !g_overflow) {
        const Pending p = g_pending[--g_count];
        int at = p.xl;
        while (at <= p.xr) {
            if (!fillable(at, p.y)) {
                ++at;
                continue;
            }
            fill_run(at, p.y, left, right);
            push(p.y + p.dir, left, right, p.dir);
            // Where the run reaches past the segment it came from, the row behind it may
            // continue there too.
            if (left < p.xl) push(p.y - p.dir, left, p.xl - 1, -p.dir);
            if (right > p.xr) push(p.y - p.dir, p.xr + 1, right, -p.dir);
            at = right + 2;  // right + 1 is not fillable
        }
    }
    if (g_overflow) library_fail(grNoFloodMem);
}
