/*
 * Fits the screen into the drawable, then maps points both ways through the same scale and
 * offsets, with products taken in 64 bits.
 */
#include "platform/windowed/viewport.h"

#include <algorithm>
#include <cstdint>

#include "platform/library/screen.h"

namespace {

// Division rounding toward minus infinity: a point left of the image is left of pixel 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // Built-in division truncates toward zero: -1 / 2 gives 0 with a remainder, and the differing
    // signs take it to -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int positive(int v) { return v > 0 ? v : 1; }

}  // namespace

int fit_scale(int area_w, int area_h) {
    // 1920 x 1080 gives min(3, 2) = 2; a smaller area than the screen divides to 0, raised to 1.
    return std::max(1, std::min(area_w / kScreenWidth, area_h / kScreenHeight));
}

Viewport fit_viewport(int window_w, int window_h, int drawable_w, int drawable_h) {
    Viewport v;
    // At least 1, because the pointer mappings divide by these sizes.
    v.window_w = positive(window_w);
    v.window_h = positive(window_h);
    v.drawable_w = positive(drawable_w);
    v.drawable_h = positive(drawable_h);
    v.scale = fit_scale(v.drawable_w, v.drawable_h);
    // Negative when the drawable is narrower than the image: 600 gives (600 - 640) / 2 = -20.
    v.x0 = (v.drawable_w - kScreenWidth * v.scale) / 2;
    v.y0 = (v.drawable_h - kScreenHeight * v.scale) / 2;
    return v;
}

void pointer_to_screen(const Viewport& v, int wx, int wy, int* sx, int* sy) {
    // Window points to drawable pixels first (the same on most displays), then into the image.
    const std::int64_t px = floor_div(std::int64_t{wx} * v.drawable_w, v.window_w);
    const std::int64_t py = floor_div(std::int64_t{wy} * v.drawable_h, v.window_h);
    *sx = static_cast<int>(std::clamp<std::int64_t>(floor_div(px - v.x0, v.scale), 0, kScreenWidth - 1));
    *sy = static_cast<int>(std::clamp<std::int64_t>(floor_div(py - v.y0, v.scale), 0, kScreenHeight - 1));
}

void screen_to_pointer(const Viewport& v, int sx, int sy, int* wx, int* wy) {
    // With scale 2 and x0 320, sx 10 gives 320 + 20 + 1 = 341.
    const std::int64_t px = v.x0 + std::int64_t{sx} * v.scale + v.scale / 2;
    const std::int64_t py = v.y0 + std::int64_t{sy} * v.scale + v.scale / 2;
    *wx = static_cast<int>(floor_div(px * v.window_w, v.drawable_w));
    *wy = static_cast<int>(floor_div(py * v.window_h, v.drawable_h));
}
