// What the pointer benchmarks (the desktop's and the Windows machine's) look at on the X server:
// a warp of the host pointer, and how long until the arrow shows at its new place.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace pointer_probe {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

inline void warp(Display* d, int rx, int ry) {
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, rx, ry);
    XSync(d, False);
}

inline bool white_at(Display* d, int rx, int ry) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), rx, ry, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const bool white = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
    XDestroyImage(image);
    return white;
}

// Milliseconds from a warp to root (rx, ry) until root (bx, by), the arrow's body there, shows
// white, looked at every 100 us (a look is itself a round trip to the X server, some tens of
// microseconds); at most about a second.
inline double warp_to_white(Display* d, int rx, int ry, int bx, int by) {
    const auto start = Clock::now();
    warp(d, rx, ry);
    while (!white_at(d, bx, by) && ms_since(start) < 1000) std::this_thread::sleep_for(std::chrono::microseconds(100));
    return ms_since(start);
}

}  // namespace pointer_probe
