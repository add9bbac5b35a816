// The emblem: three rings on one centre, a letter-like figure in green lines, its two strokes
// flood-filled dark green.
#include "graphics/grafica.h"

#include "platform/graphics.h"

namespace {
// The program's int arithmetic: a coordinate past 32767 wraps.
inline std::int16_t w(int v) { return static_cast<std::int16_t>(v); }

void disco(std::int16_t cx, std::int16_t cy, std::int16_t colore, std::int16_t raggio) {
    setfillstyle(SOLID_FILL, colore);
    setcolor(colore);
    pieslice(cx, cy, 0, 360, raggio);
}
}  // namespace

void sigillo(std::int16_t x, std::int16_t y) {
    // Only both at 0 means the default corner; one 0 is a coordinate like any other.
    if (x == 0 && y == 0) {
        x = 640;
        y = 450;
    }
    const std::int16_t cx = w(x - 17), cy = w(y + 17);
    disco(cx, cy, 8, 12);
    disco(cx, cy, 7, 11);
    disco(cx, cy, 0, 10);
    setcolor(8);
    line(w(x - 27), w(y + 22), w(x - 17), w(y + 12));
    line(w(x - 20), w(y + 22), w(x - 10), w(y + 12));
    line(w(x - 17), w(y + 12), w(x - 17), w(y + 19));
    line(w(x - 20), w(y + 22), w(x - 20), w(y + 15));
    line(w(x - 10), w(y + 12), w(x - 10), w(y + 22));
    line(w(x - 13), w(y + 15), w(x - 13), w(y + 22));
    line(w(x - 13), w(y + 22), w(x - 10), w(y + 22));
    setfillstyle(SOLID_FILL, 7);
    floodfill(w(x - 18), w(y + 14), 8);
    floodfill(w(x - 11), w(y + 14), 8);
}
