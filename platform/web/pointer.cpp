// The page's pointer for the core, on the machine thread: its events fed in as they come, and
// the core's questions answered from what the page has seen. Positions come from the page in
// CSS pixels from the canvas's top-left corner, floored.
//
// A page cannot move the host pointer. Where the core would (00h, 21h, 04h with the pointer on
// the canvas, or not yet seen at all), the driver keeps the place the program gave it, and the
// core is told the pointer is there, until the pointer next really moves.
#include <emscripten.h>

#include "platform/hosted/mouse_driver.h"
#include "platform/web/web.h"
#include "platform/windowed/windowed.h"

namespace {

struct Pointer {
    bool visible = true;      // the tab is shown
    bool on_canvas = true;    // the last real move was on the canvas (or none came yet)
    bool seen = false;        // a real move has come
    int x = 0, y = 0;         // where it last was
    bool held = false;        // a warp placed the cursor; no real move since
    int held_x = 0, held_y = 0;
} g;

bool over() { return g.visible && (g.held || g.on_canvas); }

// A real move (or a button's) at (px, py), on the canvas or not.
void moved(int px, int py, bool on_canvas) {
    const bool was = over();
    g.held = false;
    g.seen = true;
    g.x = px;
    g.y = py;
    g.on_canvas = on_canvas;
    if (over() != was) windowed_pointer_over(over());
}

}  // namespace

void pointer_visible(bool visible) {
    const bool was = over();
    g.visible = visible;
    if (!visible) windowed_buttons_held(0);  // a release in a hidden tab is never heard
    if (over() != was) windowed_pointer_over(over());
}

void pointer_opened() {
    if (over()) windowed_pointer_over(true);
}

bool machine_pointer_over_window() { return over(); }

bool machine_pointer_where(int* wx, int* wy) {
    if (g.held) {
        *wx = g.held_x;
        *wy = g.held_y;
        return true;
    }
    if (!g.seen) return false;
    *wx = g.x;
    *wy = g.y;
    return true;
}

void machine_pointer_warp(int wx, int wy) {
    g.held = true;
    g.held_x = wx;
    g.held_y = wy;
}

extern "C" {

// A real pointer move; on_canvas: over the canvas. Off it, the core's away rule takes the
// driver to the nearest edge, unless a button held on the canvas makes it a drag.
EMSCRIPTEN_KEEPALIVE void web_move(int px, int py, int on_canvas) {
    moved(px, py, on_canvas != 0);
    if (on_canvas || windowed_any_button_down()) windowed_motion(px, py);
}

// A button (0 left, 1 right, 2 middle: the driver's numbers) went down or up at (px, py).
EMSCRIPTEN_KEEPALIVE void web_button(int button, int down, int px, int py, int on_canvas) {
    moved(px, py, on_canvas != 0);
    windowed_button(button, down != 0, px, py);
}

// The buttons the page's last event reported held (bit 1 << driver's number): a release it
// never heard of (let go outside the browser) is taken as done.
EMSCRIPTEN_KEEPALIVE void web_buttons_held(unsigned held) { windowed_buttons_held(held); }

}  // extern "C"
