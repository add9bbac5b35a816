// The web machine's CPU. Built with the program proxied to a worker (emscripten's
// PROXY_TO_PTHREAD), this main runs there, never on the page's thread: the program counts and
// draws on the worker as on a PC's CPU, and never yields to the page, which meanwhile feeds the
// driver and draws frames from the shared memory.
#include <emscripten.h>

#include "platform/hosted/mouse_driver.h"
#include "platform/web/web.h"

int giornata_main();

MouseDriver& mouse_driver() {
    static MouseDriver driver;
    return driver;
}

std::mutex& driver_lock() {
    static std::mutex m;
    return m;
}

namespace {

// 00h, 21h and 04h: the page cannot move the host pointer, so the driver keeps the place.
void warp(int, int) { input_hold_position(); }

}  // namespace

int main() {
    {
        std::lock_guard<std::mutex> hold(driver_lock());
        mouse_driver().hooks.warp = warp;
        mouse_driver().hooks.cursor_changed = frame_cursor_changed;
    }
    return giornata_main();
}
