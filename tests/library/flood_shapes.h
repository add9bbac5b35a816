// Shapes that make a flood fill work hard, drawn through the library's own calls so that both
// machines draw them: the desktop's tests fill each against a reference fill, and the DOS test
// fills the same on the VGA and compares its pixels with the desktop's. Plain code with no
// library of its own, since the DOS program builds it freestanding.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace flood_shapes {

constexpr int kBorder = 8;

// A generator of its own, so that both machines draw the same noise.
struct Random {
    std::uint32_t state;
    int below(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
};

// Four dotted lines (a dot on every other pixel) across a framed region: each dotted row is
// hundreds of runs.
inline void dotted() {
    setcolor(kBorder);
    rectangle(20, 20, 619, 459);
    for (int k = 1; k <= 4; ++k)
        for (int x = 21; x < 619; x += 2) putpixel(x, 20 + k * 88, kBorder);
}

// A screen of 8 x 8 text rows in the border colour.
inline void text_rows() {
    setcolor(kBorder);
    char row[81];
    for (int y = 0; y < 60; ++y) {
        for (int i = 0; i < 80; ++i) row[i] = static_cast<char>(33 + (y * 7 + i) % 94);
        row[80] = 0;
        outtextxy(0, y * 8, row);
    }
}

// 30% of the pixels in the border colour; of the rest, some in the fill colour and in another,
// which the fill crosses.
inline void noise(int fill) {
    Random r{1976};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int v = r.below(100);
            if (v < 30) putpixel(x, y, kBorder);
            else if (v < 40) putpixel(x, y, fill);
            else if (v < 50) putpixel(x, y, 2);
        }
}

// A dot of the border colour every 4 pixels across and down.
inline void dot_grid() {
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 4) putpixel(x, y, kBorder);
}

// Every other row has a dot on every odd column: each open row leaves a segment per gap.
inline void ladder() {
    for (int y = 1; y < 480; y += 2)
        for (int x = 1; x < 640; x += 2) putpixel(x, y, kBorder);
}

// A corridor 3 pixels high that winds down the whole screen, its walls open at alternate ends.
inline void serpentine() {
    setcolor(kBorder);
    for (int k = 0; 4 * k + 3 < 480; ++k) {
        const int y = 4 * k + 3;
        if (k % 2 == 0) line(0, y, 635, y);
        else line(4, y, 639, y);
    }
}

// Lines and a closed box in the fill colour inside a framed region: the fill crosses them all.
inline void fill_colour_lines(int fill) {
    setcolor(kBorder);
    rectangle(100, 100, 540, 380);
    setcolor(fill);
    line(101, 240, 539, 240);
    line(320, 101, 320, 379);
    rectangle(400, 280, 500, 360);
    rectangle(140, 130, 141, 131);
}

struct Shape {
    const char* name;  // at most 8 characters: the DOS test names files by it
    void (*draw)(int fill);
    int seed_x, seed_y;
    int fill;
};

inline void dotted_shape(int) { dotted(); }
inline void text_shape(int) { text_rows(); }
inline void grid_shape(int) { dot_grid(); }
inline void ladder_shape(int) { ladder(); }
inline void serpentine_shape(int) { serpentine(); }

inline constexpr Shape kShapes[] = {
    {"FLDOTS", dotted_shape, 300, 30, 4},
    {"FLTEXT", text_shape, 0, 0, 4},
    {"FLNOISE", noise, 321, 240, 4},
    {"FLGRID", grid_shape, 2, 1, 4},
    {"FLLADDER", ladder_shape, 0, 0, 4},
    {"FLSERPEN", serpentine_shape, 2, 1, 4},
    {"FLCROSS", fill_colour_lines, 110, 110, 4},
};
inline constexpr int kShapeCount = sizeof kShapes / sizeof kShapes[0];

// The shape, then its fill from its seed.
inline void draw_and_fill(const Shape& s) {
    s.draw(s.fill);
    setfillstyle(SOLID_FILL, s.fill);
    floodfill(s.seed_x, s.seed_y, kBorder);
}

}  // namespace flood_shapes
