// Where the 640 x 480 screen sits in the window: an integer scale, centred, black around it.
// Pure arithmetic, so the pointer mapping can be tested without a window.
#pragma once

struct Viewport {
    int window_w = 640, window_h = 480;      // the window in the window system's coordinates (points)
    int drawable_w = 640, drawable_h = 480;  // the same window in pixels (larger on HiDPI)
    int scale = 1;                           // screen pixel -> scale x scale drawable pixels
    int x0 = 0, y0 = 0;                      // the image's top-left corner, drawable pixels
};

// The largest whole scale at which the screen fits the drawable (at least 1), centred; a
// drawable smaller than the screen shows its middle at 1x.
Viewport fit_viewport(int window_w, int window_h, int drawable_w, int drawable_h);

// A pointer position in window points to the screen pixel under it: floored, and clamped into
// 0..639, 0..479 because window systems report positions over the letterbox and, while a button
// is held, outside the window.
void pointer_to_screen(const Viewport& v, int wx, int wy, int* sx, int* sy);

// The window point over the middle of screen pixel (sx, sy), for moving the host pointer there.
void screen_to_pointer(const Viewport& v, int sx, int sy, int* wx, int* wy);

// The largest whole scale whose window fits a desktop area of that size (at least 1).
int fit_scale(int area_w, int area_h);
