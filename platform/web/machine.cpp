// The web machine's thread: the page's own. main starts the program on the core's CPU thread (a
// worker) and returns to the browser, which from then on drives the machine: the page's script
// calls web_turn when the core asks (machine_wake) or a timer it asked for runs out, and
// web_present at each animation frame. Neither ever blocks the page.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdint>
#include <cstdlib>

#include "platform/library/screen.h"
#include "platform/web/web.h"
#include "platform/windowed/windowed.h"

namespace {

// Machine thread only: the frame the page puts on its canvas, RGBA bytes at 1x (the page
// scales it by CSS), and the rectangles of the last one.
struct Canvas {
    std::uint32_t rgba[kScreenWidth * kScreenHeight];
    int rects[4 * 2];  // x, y, w, h of each rectangle put
    int count = 0;
} g_canvas;

// A canvas at whole CSS scale k: window points are CSS pixels, the drawable is the canvas's
// 640 x 480 pixels, which the browser scales.
Viewport view_at(int k) {
    if (k < 1) k = 1;
    return fit_viewport(kScreenWidth * k, kScreenHeight * k, kScreenWidth, kScreenHeight);
}

}  // namespace

int main() {
    if (!cpu_start(0, nullptr)) return 1;  // the reason is on the page (standard error)
    emscripten_exit_with_live_runtime();   // the page's events and frames run the machine now
}

// Any thread: the page runs a turn as soon as it is free; never waits.
void machine_wake() {
    if (emscripten_is_main_runtime_thread()) {
        EM_ASM({ Module.giornataWake(); });
    } else {
        MAIN_THREAD_ASYNC_EM_ASM({ Module.giornataWake(); });
    }
}

// The page's canvas in place of its text screen; it answers the scale it shows the canvas at,
// or 0 when the canvas cannot be drawn on.
bool machine_window_open(std::string* why) {
    const int k = EM_ASM_INT({ return Module.giornataScreenOpen(); });
    if (k <= 0) {
        *why = "the page's canvas cannot be drawn on (the browser gave no 2D context)";
        return false;
    }
    // The page's animation frames are its refreshes: the core's own pacing only keeps two
    // frames out of one animation frame.
    windowed_open(view_at(k), 1000);
    pointer_opened();
    return true;
}

void machine_window_close() {
    windowed_close();
    EM_ASM({ Module.giornataScreenClose(); });
}

// The page's Web Audio starts at the user's first gesture, whatever the program wants.
void machine_speaker_open() {}

FrameTarget machine_frame_target() {
    FrameTarget t;
    t.pixels = g_canvas.rgba;
    t.pitch = t.width = kScreenWidth;
    t.height = kScreenHeight;
    t.order = FrameTarget::kXbgr;  // 0xFFBBGGRR: the bytes R, G, B, A that a canvas takes
    return t;
}

void machine_frame_put(const FrameRect* rects, int n, bool) {
    g_canvas.count = n < 2 ? n : 2;
    for (int i = 0; i < g_canvas.count; ++i) {
        g_canvas.rects[4 * i] = rects[i].x;
        g_canvas.rects[4 * i + 1] = rects[i].y;
        g_canvas.rects[4 * i + 2] = rects[i].w;
        g_canvas.rects[4 * i + 3] = rects[i].h;
    }
}

extern "C" {

// The machine's turn: the program's calls served, the warp and the pointer-away rule. Returns
// the milliseconds until the page must call again (-1: when woken); once the program has ended
// it ends the runtime with the program's status, which the page hears (Module.onExit).
EMSCRIPTEN_KEEPALIVE int web_turn() {
    if (!cpu_serve(false)) std::exit(cpu_finish());
    int wait_ms = -1;
    windowed_pointer_turn(&wait_ms);
    return wait_ms;
}

// At an animation frame: composes what changed and returns how many rectangles of
// web_frame_pixels the page must put on its canvas (web_frame_rects: x, y, w, h each).
EMSCRIPTEN_KEEPALIVE int web_present() {
    int wait_ms;
    g_canvas.count = 0;
    return windowed_present(&wait_ms) ? g_canvas.count : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* web_frame_pixels() { return g_canvas.rgba; }
EMSCRIPTEN_KEEPALIVE const int* web_frame_rects() { return g_canvas.rects; }

// The page's window was resized: the canvas is shown at whole CSS scale k now.
EMSCRIPTEN_KEEPALIVE void web_scale(int k) { windowed_view(view_at(k)); }

// The tab was shown or hidden.
EMSCRIPTEN_KEEPALIVE void web_visible(int visible) { pointer_visible(visible != 0); }

}  // extern "C"
