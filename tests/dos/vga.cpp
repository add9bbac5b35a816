// The VGA screen's own primitives against video memory read directly: every span start and end
// within a byte and across bytes, rectangles, single pixels at every bit, read-back of every
// pixel, the clear, the screen's last column and row; each over a background that must stay.
#include <cstdint>

#include "platform/library/screen.h"
#include "tests/dos/check.h"
#include "tests/dos/vga_read.h"

namespace {

// Row y holds colour inside x0..x1 and background elsewhere (the whole row is looked at).
bool row_is(int y, int x0, int x1, int colour, int background) {
    for (int x = 0; x < kScreenWidth; ++x) {
        const int want = x >= x0 && x <= x1 ? colour : background;
        const int got = vga_pixel(x, y);
        if (got == want) continue;
        printf("  row %d, span %d..%d: pixel %d is %d, want %d\n", y, x0, x1, x, got, want);
        return false;
    }
    return true;
}

void spans() {
    bool ok = true;
    int y = 0;
    // Starts at every bit of three bytes, ends from the same pixel to three bytes on; each span
    // also near the right edge, on a fresh row of a background colour that must stay around it.
    constexpr int kRight = 576;
    for (int x0 = 0; x0 < 24 && ok; ++x0) {
        for (int x1 = x0; x1 < x0 + 26 && ok; ++x1) {
            const std::uint8_t background = static_cast<std::uint8_t>((x0 + x1) % 16);
            const std::uint8_t colour = static_cast<std::uint8_t>(15 - background);
            y = (y + 1) % kScreenHeight;
            screen_span(y, 0, kScreenWidth - 1, background);
            screen_span(y, x0 + kRight, x1 + kRight, colour);
            screen_span(y, x0, x1, colour);
            for (int x = 0; x < kScreenWidth && ok; ++x) {
                const bool in = (x >= x0 && x <= x1) || (x >= x0 + kRight && x <= x1 + kRight);
                const int want = in ? colour : background;
                if (vga_pixel(x, y) != want) {
                    printf("  spans %d..%d and %d..%d on %d: pixel %d is %d, want %d\n", x0, x1, x0 + kRight, x1 + kRight,
                           background, x, vga_pixel(x, y), want);
                    ok = false;
                }
            }
        }
    }
    check::result(ok, "spans: every start and end bit, within a byte and across bytes");
    screen_span(479, 0, 639, 3);
    screen_span(479, 639, 639, 12);
    ok = row_is(479, 639, 639, 12, 3);
    screen_span(478, 0, 639, 9);
    check::result(ok && row_is(478, 0, 639, 9, 0), "spans: the last row, the last column, the whole width");
}

// Rectangles within a byte, across bytes, whole rows and the bottom-right corner, each over a
// background of its own; every pixel of the rows around it is looked at.
void fills() {
    struct Rect {
        int x0, y0, x1, y1;
    };
    const Rect rects[] = {{3, 10, 5, 13}, {5, 20, 61, 24}, {0, 30, 639, 33}, {8, 40, 23, 41}, {600, 475, 639, 479}};
    bool ok = true;
    for (const Rect& r : rects) {
        const std::uint8_t background = static_cast<std::uint8_t>(r.x0 % 7 + 1), colour = static_cast<std::uint8_t>(15 - background);
        const int above = r.y0 > 0 ? r.y0 - 1 : 0, below = r.y1 < kScreenHeight - 1 ? r.y1 + 1 : r.y1;
        screen_fill(0, above, kScreenWidth - 1, below, background);
        screen_fill(r.x0, r.y0, r.x1, r.y1, colour);
        for (int y = above; y <= below && ok; ++y) {
            const bool in = y >= r.y0 && y <= r.y1;
            ok = in ? row_is(y, r.x0, r.x1, colour, background) : row_is(y, 0, -1, colour, background);
        }
    }
    check::result(ok, "fills: rectangles within a byte, across bytes, whole rows, the last corner");
}

void pixels() {
    bool ok = true;
    screen_span(200, 0, 639, 6);
    for (int x = 0; x < 16; ++x) screen_put(x * 9, 200, static_cast<std::uint8_t>(x));
    for (int x = 0; x < kScreenWidth && ok; ++x) {
        const int want = x % 9 == 0 && x / 9 < 16 ? x / 9 : 6;
        ok = vga_pixel(x, 200) == want;
        if (!ok) printf("  pixel %d of row 200 is %d, want %d\n", x, vga_pixel(x, 200), want);
    }
    check::result(ok, "pixels: each colour at every bit position, neighbours kept");
}

// Every pixel of the screen put and read back, in a pattern where each pixel differs from its
// neighbours along the row and down the column, so a read-back wrong anywhere shows.
void read_back() {
    const auto pattern = [](int x, int y) { return static_cast<std::uint8_t>((x + 3 * y + (x >> 3)) % 16); };
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) screen_put(x, y, pattern(x, y));
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int got = screen_get(x, y);
            if (got == pattern(x, y)) continue;
            if (wrong++ == 0)
                printf("  pixel (%d, %d) reads back %d, want %d (video memory holds %d)\n", x, y, got, pattern(x, y),
                       vga_pixel(x, y));
        }
    if (wrong > 1) printf("  %d pixels read back wrong\n", wrong);
    check::result(wrong == 0, "screen_get reads back every pixel of the screen");
}

void clear() {
    screen_clear(13);
    bool ok = true;
    for (int y = 0; y < kScreenHeight && ok; y += 7)
        for (int x = 0; x < kScreenWidth && ok; x += 3) ok = vga_pixel(x, y) == 13;
    check::result(ok && vga_pixel(639, 479) == 13, "screen_clear covers the screen");
}

}  // namespace

int main() {
    const char* why = nullptr;
    if (!check::result(screen_open(&why), "screen_open on a VGA")) return check::finish();
    spans();
    fills();
    pixels();
    read_back();
    clear();
    screen_close();
    return check::finish();
}
