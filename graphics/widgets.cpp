// The framed widgets: bar, button or value box, window. Coordinates are the program's 16-bit
// ints, so a corner computed past 32767 wraps, as it would on the 16-bit machine.
#include "graphics/grafica.h"

#include "platform/graphics.h"

namespace {
inline std::int16_t w(int v) { return static_cast<std::int16_t>(v); }
}  // namespace

void barra(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    setfillstyle(SOLID_FILL, 0);
    bar(x1, y1, x2, y2);
    setcolor(2);
    rectangle(x1, y1, x2, y2);
    setcolor(3);
    rectangle(w(x1 + 1), w(y1 + 1), w(x2 - 1), w(y2 - 1));
    setcolor(4);
    rectangle(w(x1 + 2), w(y1 + 2), w(x2 - 2), w(y2 - 2));
}

void opzione(std::int16_t x, std::int16_t y, std::int16_t lung, const char* stringa, std::int16_t light) {
    const std::int16_t tempcolor = static_cast<std::int16_t>(getcolor());
    std::int16_t col3 = 3, col1 = 1, col4 = 4;  // raised: lit from the top left
    if (light != 0) {
        col3 = 1;
        col1 = 3;
        col4 = 6;
    }
    const std::int16_t r = w(x + lung);
    // Upper-left rings first, so the lower-right ones take the top-right and bottom-left corners.
    setcolor(col3);
    line(w(x + 3), w(y + 3), w(r - 3), w(y + 3));
    line(w(x + 3), w(y + 3), w(x + 3), w(y + 17));
    line(w(x + 1), w(y + 1), w(r - 1), w(y + 1));
    line(w(x + 1), w(y + 1), w(x + 1), w(y + 19));
    line(w(x + 2), w(y + 2), w(r - 2), w(y + 2));
    line(w(x + 2), w(y + 2), w(x + 2), w(y + 18));
    setcolor(col1);
    line(w(r - 3), w(y + 17), w(r - 3), w(y + 3));
    line(w(r - 3), w(y + 17), w(x + 3), w(y + 17));
    line(w(r - 1), w(y + 19), w(r - 1), w(y + 1));
    line(w(r - 1), w(y + 19), w(x + 1), w(y + 19));
    line(w(r - 2), w(y + 18), w(r - 2), w(y + 2));
    line(w(r - 2), w(y + 18), w(x + 2), w(y + 18));
    setfillstyle(SOLID_FILL, 2);
    bar(w(x + 4), w(y + 4), w(r - 4), w(y + 16));
    setcolor(col4);
    outtextxy(w(x + 7), w(y + 7), stringa);
    setcolor(0);
    rectangle(x, y, r, w(y + 20));
    setcolor(tempcolor);
}

void finestra(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t lung,
              const char* stringa) {
    const std::int16_t tempcolor = static_cast<std::int16_t>(getcolor());
    setcolor(15);
    rectangle(w(x + 1), w(y + 1), w(x1 - 1), w(y1 - 1));
    rectangle(w(x + 2), w(y + 2), w(x1 - 2), w(y1 - 2));
    setfillstyle(SOLID_FILL, 1);  // client area
    bar(w(x + 4), w(y + 19), w(x1 - 4), w(y1 - 4));
    setfillstyle(SOLID_FILL, 9);  // title bar
    bar(w(x + 19), w(y + 4), w(x1 - 4), w(y + 18));
    setcolor(0);
    line(w(x + 4), w(y + 19), w(x1 - 4), w(y + 19));
    rectangle(x, y, x1, y1);
    rectangle(w(x + 3), w(y + 3), w(x1 - 3), w(y1 - 3));
    // The close box: a raised two-pixel bevel round a grey face.
    setcolor(3);
    line(w(x + 4), w(y + 4), w(x + 18), w(y + 4));
    line(w(x + 4), w(y + 4), w(x + 4), w(y + 18));
    line(w(x + 5), w(y + 5), w(x + 17), w(y + 5));
    line(w(x + 5), w(y + 5), w(x + 5), w(y + 17));
    setcolor(1);
    line(w(x + 18), w(y + 18), w(x + 18), w(y + 4));
    line(w(x + 18), w(y + 18), w(x + 4), w(y + 18));
    line(w(x + 17), w(y + 17), w(x + 5), w(y + 17));
    line(w(x + 17), w(y + 17), w(x + 17), w(y + 5));
    setfillstyle(SOLID_FILL, 2);
    bar(w(x + 6), w(y + 6), w(x + 16), w(y + 16));
    setcolor(4);
    outtextxy(w(x + lung + 18), w(y + 8), stringa);
    setcolor(tempcolor);
}
