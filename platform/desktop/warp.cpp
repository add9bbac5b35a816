// The core's pointer questions, answered by SDL and, on X11, by the X server.
#include <SDL_syswm.h>

#include "platform/desktop/machine.h"
#include "platform/windowed/windowed.h"

// Asked of the display, not of SDL's focus, which lags behind the events not read yet (the
// pointer over a window that has just opened, say).
bool machine_pointer_over_window() {
    if (!window_x11().display) return SDL_GetMouseFocus() == window_handle();
    int gx, gy, wx, wy, ww, wh;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_handle(), &wx, &wy);
    SDL_GetWindowSize(window_handle(), &ww, &wh);
    return gx >= wx && gy >= wy && gx < wx + ww && gy < wy + wh;
}

// Only X11 says where the pointer is outside the window; elsewhere, and when the pointer is on
// another screen, the core takes the driver's last place.
bool machine_pointer_where(int* wx, int* wy) {
    const X11Window& x11 = window_x11();
    if (!x11.display) return false;
    ::Window root, child;
    int root_x, root_y;
    unsigned held;
    return XQueryPointer(x11.display, x11.window, &root, &child, &root_x, &root_y, wx, wy, &held);
}

void machine_pointer_warp(int wx, int wy) { SDL_WarpMouseInWindow(window_handle(), wx, wy); }
