// The shared rasteriser: spans, rectangles, pixels and lines. Every shape decides its pixels here
// (or through raster_span) and hands the machine only coordinates that lie on the screen.
#include "platform/library/raster.h"

#include "platform/library/core.h"
#include "platform/library/screen.h"

namespace {

using i64 = std::int64_t;

constexpr i64 min64(i64 a, i64 b) { return a < b ? a : b; }
constexpr i64 max64(i64 a, i64 b) { return a > b ? a : b; }
constexpr i64 abs64(i64 a) { return a < 0 ? -a : a; }

// Lines keep exact pixels for end points within +-2^29; beyond that they are pulled in (only the
// direction of such a line is then approximate). This keeps every product below in 63 bits.
constexpr i64 kLineReach = i64{1} << 29;
constexpr i64 clamp_reach(i64 v) { return v < -kLineReach ? -kLineReach : (v > kLineReach ? kLineReach : v); }

}  // namespace

void raster_span(i64 y, i64 x0, i64 x1, std::uint8_t colour) {
    if (x0 > x1) {
        const i64 t = x0;
        x0 = x1;
        x1 = t;
    }
    if (y < 0 || y >= kScreenHeight || x1 < 0 || x0 >= kScreenWidth) return;
    x0 = max64(x0, 0);
    x1 = min64(x1, kScreenWidth - 1);
    screen_span(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1), colour & 15);
}

void raster_fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    i64 top = min64(y0, y1), bottom = max64(y0, y1);
    top = max64(top, 0);
    bottom = min64(bottom, kScreenHeight - 1);
    for (i64 y = top; y <= bottom; ++y) raster_span(y, x0, x1, colour);
}

void raster_pixel(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    screen_put(x, y, colour & 15);
}

// The line walks its major axis u from the end with the smaller u (so A->B and B->A are the same
// walk) and puts the minor coordinate at v0 + s * m(t), t = 0..D steps along u, s the sign of
// the minor difference and
//   m(t) = floor((2 t d + D) / 2D),  d = |minor difference|:
// the nearest pixel, ties away from the start, m(0) = 0 and m(D) = d. A line and its mirror
// image across a horizontal axis are therefore mirror images too.
// Clipping solves m(t) against the screen for the first and last visible step, so pixels never
// depend on the clip and a far-off line costs a few divisions, not a walk to the screen.
void raster_line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    i64 ax = clamp_reach(x0), ay = clamp_reach(y0), bx = clamp_reach(x1), by = clamp_reach(y1);
    const bool x_major = abs64(bx - ax) >= abs64(by - ay);
    i64 u0, v0, du, dv;
    i64 u_size, v_size;
    if (x_major) {
        if (bx < ax) {
            i64 t = ax; ax = bx; bx = t;
            t = ay; ay = by; by = t;
        }
        u0 = ax, v0 = ay, du = bx - ax, dv = by - ay;
        u_size = kScreenWidth, v_size = kScreenHeight;
    } else {
        if (by < ay) {
            i64 t = ax; ax = bx; bx = t;
            t = ay; ay = by; by = t;
        }
        u0 = ay, v0 = ax, du = by - ay, dv = bx - ax;
        u_size = kScreenHeight, v_size = kScreenWidth;
    }
    const i64 D = du;
    const i64 d = abs64(dv);
    const i64 s = dv < 0 ? -1 : 1;

    // Steps whose u is on the screen.
    i64 t0 = max64(0, -u0);
    i64 t1 = min64(D, u_size - 1 - u0);
    if (t0 > t1) return;

    // Steps whose v is on the screen: m(t) within [lo, hi].
    const i64 lo = s > 0 ? -v0 : v0 - (v_size - 1);
    const i64 hi = s > 0 ? v_size - 1 - v0 : v0;
    if (hi < 0 || lo > d) return;
    if (lo > 0) {  // then d >= lo > 0; first t with 2td + D >= 2D lo
        const i64 n = 2 * D * lo - D;
        t0 = max64(t0, (n + 2 * d - 1) / (2 * d));
    }
    if (hi < d) {  // then d > 0; last t with 2td + D < 2D (hi + 1)
        const i64 n = 2 * D * (hi + 1) - D - 1;
        t1 = min64(t1, n / (2 * d));
    }
    if (t0 > t1) return;

    if (D == 0) {
        screen_put(static_cast<int>(ax), static_cast<int>(ay), colour & 15);
        return;
    }
    const i64 M = 2 * D;
    const i64 N = 2 * t0 * d + D;
    const i64 m = N / M;
    i64 err = N - m * M;
    int u = static_cast<int>(u0 + t0);
    int v = static_cast<int>(v0 + s * m);
    const int count = static_cast<int>(t1 - t0) + 1;  // at most a screen's width
    const std::uint8_t c = colour & 15;
    if (d == 0 && x_major) {
        screen_span(v, u, u + count - 1, c);
        return;
    }
    const int step = static_cast<int>(s);
    const i64 rise = 2 * d;
    for (int k = 0; k < count; ++k, ++u) {
        if (x_major)
            screen_put(u, v, c);
        else
            screen_put(v, u, c);
        err += rise;
        if (err >= M) {
            err -= M;
            v += step;
        }
    }
}
