// The host pointer follows the driver's cursor: 00h, 21h and 04h move the cursor, and the machine
// thread puts the host pointer there when it is over the window, so that the two never disagree.
// The program's int 33h call returns once that is done.
#include "platform/desktop/machine.h"
#include "platform/hosted/mouse_driver.h"

#include <condition_variable>

namespace {

// Guarded by the driver's lock.
struct Warp {
    bool pending = false;
    int x = 0, y = 0;
    unsigned long asked = 0, done = 0;
} g_warp;

// Never destroyed: exit may come while the program thread waits on it.
std::condition_variable& warp_done() {
    static auto* c = new std::condition_variable;
    return *c;
}

void warp_hook(int x, int y) {  // under the driver's lock, on the program thread
    g_warp.pending = true;
    g_warp.x = x;
    g_warp.y = y;
    ++g_warp.asked;
    machine_rouse();
}

// Asked of the display, not of SDL's focus, which lags behind the events not read yet (the
// pointer over a window that has just opened, say).
bool pointer_over_window() {
    if (input_x11_fd() < 0) return SDL_GetMouseFocus() == window_handle();
    int gx, gy, wx, wy, ww, wh;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_handle(), &wx, &wy);
    SDL_GetWindowSize(window_handle(), &ww, &wh);
    return gx >= wx && gy >= wy && gx < wx + ww && gy < wy + wh;
}

}  // namespace

void warp_start() {
    std::lock_guard<std::mutex> hold(driver_lock());
    mouse_driver().hooks.warp = warp_hook;
    mouse_driver().hooks.cursor_changed = machine_rouse;  // 01h, 02h: shown at once
    g_warp.pending = false;
    g_warp.done = g_warp.asked;
}

void warp_stop() {
    std::lock_guard<std::mutex> hold(driver_lock());
    mouse_driver().hooks.warp = nullptr;
    mouse_driver().hooks.cursor_changed = nullptr;
    g_warp.done = g_warp.asked;
    warp_done().notify_all();
}

void input_wait_warp(std::unique_lock<std::mutex>& hold) {
    warp_done().wait(hold, [] { return g_warp.done == g_warp.asked; });
}

bool warp_serve() {
    Warp warp;
    {
        std::lock_guard<std::mutex> hold(driver_lock());
        warp = g_warp;
        g_warp.pending = false;
    }
    if (warp.pending && pointer_over_window()) {
        int wx, wy;
        screen_to_pointer(window_view(), warp.x, warp.y, &wx, &wy);
        SDL_WarpMouseInWindow(window_handle(), wx, wy);
    }
    if (warp.asked != warp.done) {
        std::lock_guard<std::mutex> hold(driver_lock());
        g_warp.done = warp.asked;
        warp_done().notify_all();
    }
    return warp.pending;
}
