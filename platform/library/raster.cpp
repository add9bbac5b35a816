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
    const i64 top = max64(min64(y0, y1), 0), bottom = min64(max64(y0, y1), kScreenHeight - 1);
    const i64 left = max64(min64(x0, x1), 0), right = min64(max64(x0, x1), kScreenWidth - 1);
    if (top > bottom || left > right) return;
    screen_fill(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom), colour & 15);
}

void raster_pixel(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    screen_put(x, y, colour & 15);
}

namespace {

// The line walks its major axis u from the end with the smaller u (so A->B and B->A are the same
// walk) and puts the minor coordinate at v0 + s * m(t), t = 0..D steps along u, s the sign of
// the minor difference and
//   m(t) = floor((2 t d + D) / 2D),  d = |minor difference|:
// the nearest pixel, ties away from the start, m(0) = 0 and m(D) = d. A line and its mirror
// image across a horizontal axis are therefore mirror images too.
struct Walk {
    bool x_major;         // u is x, v is y; else the other way round
    i64 u0, v0, D, d, s;
    i64 u_size, v_size;   // the screen's extent along u and along v
};

Walk walk(i64 ax, i64 ay, i64 bx, i64 by) {
    const bool x_major = abs64(bx - ax) >= abs64(by - ay);
    i64 u0 = x_major ? ax : ay, v0 = x_major ? ay : ax;
    i64 u1 = x_major ? bx : by, v1 = x_major ? by : bx;
    if (u1 < u0) {
        i64 t = u0; u0 = u1; u1 = t;
        t = v0; v0 = v1; v1 = t;
    }
    const i64 u_size = x_major ? kScreenWidth : kScreenHeight, v_size = x_major ? kScreenHeight : kScreenWidth;
    return {x_major, u0, v0, u1 - u0, abs64(v1 - v0), v1 < v0 ? -1 : 1, u_size, v_size};
}

// Clipping: the first and last step whose pixel lies on the screen, t0..t1, solved from m(t)
// against the screen's edges, so pixels never depend on the clip and a far-off line costs a few
// divisions, not a walk to the screen. False when no step is on the screen.
bool visible_steps(const Walk& w, i64& t0, i64& t1) {
    const i64 D = w.D, d = w.d;
    // Steps whose u is on the screen.
    t0 = max64(0, -w.u0);
    t1 = min64(D, w.u_size - 1 - w.u0);
    if (t0 > t1) return false;

    // Steps whose v is on the screen: m(t) within [lo, hi].
    const i64 lo = w.s > 0 ? -w.v0 : w.v0 - (w.v_size - 1);
    const i64 hi = w.s > 0 ? w.v_size - 1 - w.v0 : w.v0;
    if (hi < 0 || lo > d) return false;
    if (lo > 0) {  // then d >= lo > 0; first t with 2td + D >= 2D lo
        const i64 n = 2 * D * lo - D;
        t0 = max64(t0, (n + 2 * d - 1) / (2 * d));
    }
    if (hi < d) {  // then d > 0; last t with 2td + D < 2D (hi + 1)
        const i64 n = 2 * D * (hi + 1) - D - 1;
        t1 = min64(t1, n / (2 * d));
    }
    return t0 <= t1;
}

}  // namespace

void raster_line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    const Walk w = walk(clamp_reach(x0), clamp_reach(y0), clamp_reach(x1), clamp_reach(y1));
    i64 t0, t1;
    if (!visible_steps(w, t0, t1)) return;
    const std::uint8_t c = colour & 15;
    if (w.D == 0) {  // one point; x-major, as no difference is larger
        screen_put(static_cast<int>(w.u0), static_cast<int>(w.v0), c);
        return;
    }
    const i64 M = 2 * w.D;
    const i64 N = 2 * t0 * w.d + w.D;
    const i64 m = N / M;
    i64 err = N - m * M;
    int u = static_cast<int>(w.u0 + t0);
    int v = static_cast<int>(w.v0 + w.s * m);
    const int count = static_cast<int>(t1 - t0) + 1;  // at most a screen's width
    if (w.d == 0 && w.x_major) {
        screen_span(v, u, u + count - 1, c);
        return;
    }
    const int step = static_cast<int>(w.s);
    const i64 rise = 2 * w.d;
    for (int k = 0; k < count; ++k, ++u) {
        if (w.x_major)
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
