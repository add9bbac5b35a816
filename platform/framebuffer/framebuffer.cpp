// The byte-array screen. The library promises to clip before it calls; these checks hold it to
// that promise loudly, since the clipping proof (the fuzz target and the randomized test) relies
// on a stray coordinate stopping the process rather than landing in some other byte.
#include "platform/framebuffer/framebuffer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/library/marks.h"

namespace {

std::uint8_t g_pixels[kScreenWidth * kScreenHeight];
std::uint8_t g_marks[kMarkBytes];  // the flood fill's, row-major, the leftmost pixel in the high bit
bool g_changed = false;

[[noreturn]] void broken_contract(const char* call, int x0, int x1, int y, int colour) {
    std::fprintf(stderr, "framebuffer: %s(x %d..%d, y %d, colour %d) is off the screen or out of range\n", call, x0,
                 x1, y, colour);
    std::abort();
}

}  // namespace

const std::uint8_t* framebuffer_pixels() { return g_pixels; }
bool framebuffer_changed() { return g_changed; }
void framebuffer_clear_changed() { g_changed = false; }
void framebuffer_mark_changed() { g_changed = true; }

void screen_clear(std::uint8_t colour) {
    if (colour > 15) broken_contract("screen_clear", 0, kScreenWidth - 1, 0, colour);
    std::memset(g_pixels, colour, sizeof g_pixels);
    g_changed = true;
}

void screen_span(int y, int x0, int x1, std::uint8_t colour) {
    // Unsigned compares: one test catches both negative and too large.
    if (static_cast<unsigned>(y) >= kScreenHeight || static_cast<unsigned>(x0) > static_cast<unsigned>(x1) ||
        static_cast<unsigned>(x1) >= kScreenWidth || colour > 15)
        broken_contract("screen_span", x0, x1, y, colour);
    std::memset(g_pixels + y * kScreenWidth + x0, colour, static_cast<std::size_t>(x1 - x0 + 1));
    g_changed = true;
}

void screen_put(int x, int y, std::uint8_t colour) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight || colour > 15)
        broken_contract("screen_put", x, x, y, colour);
    g_pixels[y * kScreenWidth + x] = colour;
    g_changed = true;
}

std::uint8_t screen_get(int x, int y) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight)
        broken_contract("screen_get", x, x, y, 0);
    return g_pixels[y * kScreenWidth + x];
}

// The mark map is plain memory here: it is always there to give.
bool marks_clear() {
    std::memset(g_marks, 0, sizeof g_marks);
    return true;
}

void marks_span(int y, int x0, int x1) {
    if (static_cast<unsigned>(y) >= kScreenHeight || static_cast<unsigned>(x0) > static_cast<unsigned>(x1) ||
        static_cast<unsigned>(x1) >= kScreenWidth)
        broken_contract("marks_span", x0, x1, y, 0);
    std::uint8_t* row = g_marks + y * (kScreenWidth / 8);
    const int first = x0 >> 3, last = x1 >> 3;
    const auto head = static_cast<std::uint8_t>(0xFF >> (x0 & 7)), tail = static_cast<std::uint8_t>(0xFF << (7 - (x1 & 7)));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::memset(row + first + 1, 0xFF, static_cast<std::size_t>(last - first - 1));
    row[last] |= tail;
}

std::uint8_t marks_byte(int column, int y) {
    if (static_cast<unsigned>(column) >= kScreenWidth / 8 || static_cast<unsigned>(y) >= kScreenHeight)
        broken_contract("marks_byte", column * 8, column * 8 + 7, y, 0);
    return g_marks[y * (kScreenWidth / 8) + column];
}
