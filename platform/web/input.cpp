// The page's pointer into the emulated driver, on the page's main thread, each event under the
// driver's lock as it arrives. Positions come in CSS pixels from the canvas's top-left corner
// (floored by the page), with the canvas's whole CSS scale.
#include <emscripten.h>

#include <algorithm>

#include "platform/hosted/mouse_driver.h"
#include "platform/library/screen.h"
#include "platform/web/web.h"

namespace {

// Guarded by the driver's lock.
bool g_held = false;        // a 04h or reset placed the cursor; no real move since
int g_last_x = 0, g_last_y = 0;  // the screen pixel of the last real move, clamped into the screen
bool g_seen = false;        // a real move has been seen at all

int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// CSS pixels to the screen pixel under them, clamped into the screen: positions outside the
// canvas arrive during a drag and while the pointer is away.
void to_screen(int px, int py, int scale, int* sx, int* sy) {
    if (scale < 1) scale = 1;
    *sx = std::clamp(floor_div(px, scale), 0, kScreenWidth - 1);
    *sy = std::clamp(floor_div(py, scale), 0, kScreenHeight - 1);
}

// Nobody points at the visible canvas and no button is held: the driver goes to the nearest
// edge of the screen from where the pointer is, where the program has nothing, so nothing steps.
void follow_away(int sx, int sy) {
    MouseDriver& d = mouse_driver();
    if (d.status() != 0) return;  // a drag follows the pointer wherever it goes
    if (sx > 0 && sy > 0 && sx < kScreenWidth - 1 && sy < kScreenHeight - 1) {
        const int left = sx, right = kScreenWidth - 1 - sx, top = sy, bottom = kScreenHeight - 1 - sy;
        const int nearest = std::min(std::min(left, right), std::min(top, bottom));
        if (nearest == left) {
            sx = 0;
        } else if (nearest == right) {
            sx = kScreenWidth - 1;
        } else if (nearest == top) {
            sy = 0;
        } else {
            sy = kScreenHeight - 1;
        }
    }
    d.motion(sx, sy);
}

void move(int px, int py, int scale, bool over) {
    int sx, sy;
    to_screen(px, py, scale, &sx, &sy);
    g_held = false;
    g_seen = true;
    g_last_x = sx;
    g_last_y = sy;
    if (over || mouse_driver().status() != 0) {
        mouse_driver().motion(sx, sy);
    } else {
        follow_away(sx, sy);
    }
}

}  // namespace

void input_hold_position() { g_held = true; }

extern "C" {

// A real pointer move anywhere on the page; over: on the canvas, in a visible tab.
EMSCRIPTEN_KEEPALIVE void web_move(int px, int py, int scale, int over) {
    std::lock_guard<std::mutex> hold(driver_lock());
    move(px, py, scale, over != 0);
}

// A button (0 left, 1 right, 2 middle: the driver's numbers) went down or up where the pointer is.
EMSCRIPTEN_KEEPALIVE void web_button(int button, int down, int px, int py, int scale, int over) {
    std::lock_guard<std::mutex> hold(driver_lock());
    MouseDriver& d = mouse_driver();
    if (down) {
        move(px, py, scale, over != 0);
        d.button_down(button);
    } else {
        d.button_up(button);
        move(px, py, scale, over != 0);
    }
}

// The page can no longer tell where the pointer is or see its buttons: the tab was hidden, or
// the browser took the pointer away. Held buttons are let go (their release would never be
// seen) and the driver goes to the edge nearest to where the pointer was last seen, or, when it
// was never seen or a 04h placed the cursor since, nearest to where the cursor is.
EMSCRIPTEN_KEEPALIVE void web_lost() {
    std::lock_guard<std::mutex> hold(driver_lock());
    MouseDriver& d = mouse_driver();
    for (int b = 0; b < kMouseButtons; ++b) d.button_up(b);
    if (g_seen && !g_held) {
        follow_away(g_last_x, g_last_y);
    } else {
        follow_away(d.x, d.y);
    }
}

}  // extern "C"
