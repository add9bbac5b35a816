// The mouse driver's hardware side: the window's pointer events fed to the driver as they arrive,
// in order, each under the driver's lock, so that an int 33h function on the program thread sees
// the driver between two events, never inside one. Also the warp (the host pointer put where the
// program put the cursor) and the pointer-away rule.
#include <algorithm>
#include <chrono>

#include "platform/hosted/machine.h"
#include "platform/library/screen.h"
#include "platform/windowed/driver_state.h"
#include "platform/windowed/parts.h"
#include "platform/windowed/windowed.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kTick = std::chrono::milliseconds(16);  // about a refresh

// Machine thread only: the window's mapping and what the pointer is doing.
struct Pointer {
    Viewport view;
    bool open = false;
    bool over = false;                 // over the window where the user sees it
    int away_x = -1, away_y = -1;      // where the away rule last put the driver
    bool told = false;                 // the machine tells of every move (windowed_pointer_moved)
    bool moved = true;                 // the host pointer or the cursor moved since the last look
    Clock::time_point looked{};        // the last look while away
} g_pointer;

void motion_at(DriverState& s, int wx, int wy) REQUIRES(s.lock) {
    int sx, sy;
    pointer_to_screen(g_pointer.view, wx, wy, &sx, &sy);
    s.mouse.motion(sx, sy);
}

// Under the driver's lock, on the program thread: 00h, 21h, 04h moved the cursor.
void warp_hook(int x, int y) NO_THREAD_SAFETY_ANALYSIS {  // called by the driver, which is held
    Warp& w = driver_state().warp;
    w.pending = true;
    w.x = x;
    w.y = y;
    ++w.asked;
    machine_wake();
}

// The pointer not over the window (it left, or the window is hidden or covered there) and no
// button held: the driver follows the host pointer, clamped into the screen; a place that would
// still be inside it goes to the nearest edge, where the program has nothing. Inside are places
// over where the window is (on another window, or with the window unseen) and, when the window
// is smaller than the screen and shows only its middle, places outside the window too. A window
// the user cannot see, or is not pointing at, steps nothing.
// Returns whether the driver moved.
bool follow_away() {
    DriverState& s = driver_state();
    const Viewport& v = g_pointer.view;
    int x = 0, y = 0;
    if (!machine_pointer_where(&x, &y)) {  // no way to ask: the last place seen, taken to the edge
        Hold hold(s.lock);
        screen_to_pointer(v, s.mouse.x, s.mouse.y, &x, &y);
    }
    int sx, sy;
    pointer_to_screen(v, x, y, &sx, &sy);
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
    Hold hold(s.lock);
    if (s.mouse.status() != 0) return false;  // a drag: the button events follow it
    if (sx == g_pointer.away_x && sy == g_pointer.away_y && s.mouse.x == sx && s.mouse.y == sy) return false;
    g_pointer.away_x = sx;
    g_pointer.away_y = sy;
    s.mouse.motion(sx, sy);
    return true;
}

// Does a warp asked for, if the pointer is over the window; returns whether one was asked.
bool serve_warp() {
    DriverState& s = driver_state();
    Warp warp;
    {
        Hold hold(s.lock);
        warp = s.warp;
        s.warp.pending = false;
    }
    if (warp.pending && machine_pointer_over_window()) {
        int wx, wy;
        screen_to_pointer(g_pointer.view, warp.x, warp.y, &wx, &wy);
        machine_pointer_warp(wx, wy);
    }
    if (warp.asked != warp.done) {
        Hold hold(s.lock);
        s.warp.done = warp.asked;
        s.warp_done.notify_all();
    }
    return warp.pending;
}

}  // namespace

DriverState& driver_state() {
    static auto* s = new DriverState;
    return *s;
}

// Program thread: a 04h or a reset returns with the host pointer moved too, while a window is
// there to move it in.
void machine_int33(REGPACK& reg) {
    DriverState& s = driver_state();
    Hold hold(s.lock);
    s.mouse.serve(reg);
    while (s.warp.done != s.warp.asked) s.warp_done.wait(hold);
}

void driver_open(const Viewport& view) {
    g_pointer.view = view;
    g_pointer.open = true;
    g_pointer.over = false;
    g_pointer.away_x = g_pointer.away_y = -1;
    g_pointer.told = false;
    g_pointer.moved = true;  // the first look places the driver
    DriverState& s = driver_state();
    Hold hold(s.lock);
    s.mouse.hooks.warp = warp_hook;
    s.mouse.hooks.cursor_changed = machine_wake;  // 01h, 02h, a move while shown: shown at once
    s.warp.pending = false;
    s.warp.done = s.warp.asked;
}

void driver_close() {
    g_pointer.open = false;
    DriverState& s = driver_state();
    Hold hold(s.lock);
    s.mouse.hooks = {};
    s.warp.done = s.warp.asked;  // nobody is left to move the pointer: the program goes on
    s.warp_done.notify_all();
}

void driver_view(const Viewport& view) { g_pointer.view = view; }

const Viewport& windowed_viewport() { return g_pointer.view; }

void windowed_motion(int wx, int wy) {
    g_pointer.over = true;  // motion is reported only over the window, or during a drag
    DriverState& s = driver_state();
    Hold hold(s.lock);
    motion_at(s, wx, wy);
}

// Where it happened first, since the button event may be ahead of the last motion.
void windowed_button(int button, bool down, int wx, int wy) {
    DriverState& s = driver_state();
    Hold hold(s.lock);
    motion_at(s, wx, wy);
    if (down) {
        s.mouse.button_down(button);
    } else {
        s.mouse.button_up(button);
    }
}

void windowed_buttons_held(unsigned held) {
    DriverState& s = driver_state();
    Hold hold(s.lock);
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouse.button[b].down && !(held & (1u << b))) s.mouse.button_up(b);
}

bool windowed_any_button_down() {
    DriverState& s = driver_state();
    Hold hold(s.lock);
    return s.mouse.status() != 0;
}

void windowed_pointer_over(bool over) {
    g_pointer.over = over;
    if (over) return;
    g_pointer.away_x = g_pointer.away_y = -1;
    follow_away();
    g_pointer.moved = false;
    g_pointer.looked = Clock::now();
}

void windowed_pointer_moves_told(bool told) {
    g_pointer.told = told;
    g_pointer.moved = true;
}

void windowed_pointer_moved() { g_pointer.moved = true; }

bool windowed_pointer_turn(int* wait_ms) {
    if (!g_pointer.open) return false;
    bool spoke = serve_warp();
    // A warp asked for while away puts the cursor off the edge: it goes back at the next look.
    if (spoke) g_pointer.moved = true;
    if (!g_pointer.over && (!g_pointer.told || g_pointer.moved)) {
        // Told of moves, the machine may hear hundreds a second: one look a refresh.
        const Clock::time_point now = Clock::now();
        Clock::duration due{};
        if (!g_pointer.told || now - g_pointer.looked >= kTick) {
            // The arrow it moved is shown at once: no other wake may come.
            if (follow_away()) *wait_ms = 0;
            spoke = true;
            g_pointer.moved = false;
            g_pointer.looked = now;
            due = kTick;
        } else {
            due = kTick - (now - g_pointer.looked);
        }
        if (!g_pointer.told || g_pointer.moved) {
            const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due).count());
            if (*wait_ms < 0 || *wait_ms > ms) *wait_ms = ms;
        }
    }
    return spoke;
}

Cursor driver_cursor() {
    DriverState& s = driver_state();
    Hold hold(s.lock);
    return {s.mouse.cursor_visible(), s.mouse.x, s.mouse.y};
}
