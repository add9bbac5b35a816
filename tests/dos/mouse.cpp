// The mouse interface against DOSBox's own driver through the real int 33h: position, ranges and
// clamping, show and hide as video memory shows them, the predicates with no button down, the
// hot-area test; and the screen's care for the cursor: drawing under a visible cursor survives
// the cursor's next move, and the show/hide counter stays the program's.
#include <cstdint>

#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "tests/dos/check.h"
#include "tests/dos/vga_read.h"

namespace {

constexpr int kBackground = 5;

// Whether the cursor shows at (x, y): the driver's arrow changes pixels just right of and below
// its hot spot.
bool cursor_at(int x, int y) {
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            if (vga_pixel(x + dx, y + dy) != kBackground) return true;
    return false;
}

bool all(int x0, int y0, int x1, int y1, int colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (vga_pixel(x, y) != colour) return false;
    return true;
}

struct Move {
    std::int16_t x, y, want_x, want_y;
};

bool moves(const Move* cases, int n, const char* what) {
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        const Move& c = cases[i];
        mouseimpostaposizione(c.x, c.y);
        std::int16_t x = -1, y = -1;
        coordmouse(x, y);
        if (x == c.want_x && y == c.want_y) continue;
        printf("  %s: set (%d, %d), read (%d, %d), want (%d, %d)\n", what, c.x, c.y, x, y, c.want_x, c.want_y);
        ok = false;
    }
    return ok;
}

void position_and_ranges() {
    const Move screen[] = {
        {100, 100, 100, 100}, {0, 0, 0, 0},       {639, 479, 639, 479},  {320, 240, 320, 240},
        {1, 478, 1, 478},     {700, 500, 639, 479}, {-5, -5, 0, 0},      {-32768, 32767, 0, 479},
    };
    check::result(moves(screen, 8, "screen"), "position set and read in pixels, clamped to the screen");

    mouseimpminmaxorz(100, 200);
    mouseimpminmaxvrt(50, 150);
    const Move ranged[] = {
        {10, 10, 100, 50}, {300, 300, 200, 150}, {150, 100, 150, 100}, {100, 50, 100, 50}, {200, 150, 200, 150},
        {99, 151, 100, 150},
    };
    check::result(moves(ranged, 6, "ranges"), "horizontal and vertical ranges clamp the position");

    mousereset();
    const Move reset[] = {{639, 479, 639, 479}, {0, 0, 0, 0}};
    check::result(moves(reset, 2, "after reset"), "mousereset gives the whole screen back");
}

void predicates() {
    std::int16_t stato = -1, conteggio = -1;
    mouseottinfoppremuto(stato, conteggio, 0);
    const bool query = stato == 0 && conteggio == 0;
    mouseottinfoprilasciato(stato, conteggio, 1);
    check::result(query && stato == 0 && conteggio == 0, "press and release data: no button, no count");
    check::result(mousespremuto() == 0 && mousedpremuto() == 0 && mousepremuto() == 0 && mousesrilasciato() == 0 &&
                      mousedrilasciato() == 0,
                  "every predicate gives 0 with no button down");
}

void hot_areas() {
    struct Area {
        std::int16_t cx, cy, x, y, x1, y1, want;
    };
    const Area cases[] = {
        {200, 140, 200, 140, 220, 160, 1}, {220, 160, 200, 140, 220, 160, 1}, {210, 150, 200, 140, 220, 160, 1},
        {199, 150, 200, 140, 220, 160, 0}, {221, 150, 200, 140, 220, 160, 0}, {210, 139, 200, 140, 220, 160, 0},
        {210, 161, 200, 140, 220, 160, 0}, {5, 7, 5, 7, 5, 7, 1},             {5, 7, 6, 7, 4, 7, 0},
        {5, 7, 5, 8, 5, 6, 0},
    };
    bool ok = true;
    for (const Area& c : cases) {
        mouseimpostaposizione(c.cx, c.cy);
        const int got = getmouse(c.x, c.y, c.x1, c.y1);
        if (got == c.want) continue;
        printf("  getmouse(%d, %d, %d, %d) at (%d, %d): %d\n", c.x, c.y, c.x1, c.y1, c.cx, c.cy, got);
        ok = false;
    }
    check::result(ok, "getmouse: edges included, one-pixel and reversed rectangles");
}

void show_and_hide() {
    setfillstyle(SOLID_FILL, kBackground);
    bar(0, 0, 639, 479);
    mousereset();
    mouseimpostaposizione(300, 200);
    const bool hidden_after_reset = !cursor_at(300, 200);
    mostramouse();
    const bool shown = cursor_at(300, 200);
    nascondimouse();
    const bool hidden = !cursor_at(300, 200) && all(296, 196, 320, 224, kBackground);
    check::result(hidden_after_reset && shown && hidden, "the cursor hidden after reset, shown, hidden again");

    mostramouse();
    nascondimouse();
    nascondimouse();
    mostramouse();
    const bool still_hidden = !cursor_at(300, 200);
    mostramouse();
    check::result(still_hidden && cursor_at(300, 200), "show and hide nest: two hides take two shows");
}

// The cursor is visible at (300, 200) here.
void drawing_under_the_cursor() {
    setfillstyle(SOLID_FILL, 9);
    bar(280, 180, 340, 240);
    mouseimpostaposizione(400, 300);  // the driver puts back what it saved at (300, 200)
    check::result(all(280, 180, 340, 240, 9), "a bar drawn over the visible cursor survives the cursor's move");
    check::result(cursor_at(400, 300), "the cursor shows again once the program talks to the driver");

    int arrow_x = -1, arrow_y = -1;
    for (int y = 300; y < 308 && arrow_x < 0; ++y)
        for (int x = 400; x < 408 && arrow_x < 0; ++x)
            if (vga_pixel(x, y) != kBackground) arrow_x = x, arrow_y = y;
    check::result(arrow_x >= 0 && getpixel(arrow_x, arrow_y) == kBackground,
                  "getpixel under the visible cursor reads what the library drew, not the arrow");

    nascondimouse();
    check::result(!cursor_at(400, 300) && all(390, 290, 420, 330, kBackground),
                  "one hide hides it: drawing left the show/hide counter alone");
}

}  // namespace

int main() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (!check::result(graphresult() == grOk, "initgraph opens the VGA")) return check::finish();
    check::result(mouseinit() == 1, "mouseinit: a driver answers on int 33h");
    mousereset();
    position_and_ranges();
    predicates();
    hot_areas();
    show_and_hide();
    drawing_under_the_cursor();
    closegraph();
    return check::finish();
}
