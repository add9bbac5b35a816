// pieslice: the full disc. A pixel (dx, dy) from the centre belongs to the disc of radius r when
// dx^2 + dy^2 <= r^2 + r, i.e. it lies within r + 1/2 of the centre; each row is then one span,
// symmetric about the centre in both axes by construction. The outline is the disc's pixels
// that have a 4-neighbour outside it: a closed curve, so a flood fill inside stays inside.
#include "platform/graphics.h"
#include "platform/library/core.h"
#include "platform/library/screen.h"
#include "platform/library/state.h"

namespace {

using i64 = std::int64_t;

// Integer square root by bits: no division, so nothing heavy on the 16-bit machine.
std::uint64_t isqrt(std::uint64_t n) {
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n) bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

// Half-width of the disc's row dy, or -1 when the row is outside the disc.
i64 half_width(i64 r, i64 dy) {
    if (dy < -r || dy > r) return -1;
    return static_cast<i64>(isqrt(static_cast<std::uint64_t>(r * r + r - dy * dy)));
}

i64 min3(i64 a, i64 b, i64 c) {
    const i64 m = a < b ? a : b;
    return m < c ? m : c;
}

}  // namespace

void pieslice(int x, int y, int stangle, int endangle, int radius) {
    if (!library_enter()) return;
    const i64 sweep = static_cast<i64>(endangle) - stangle;
    // Only the whole circle is drawn; a part of it is an argument this library does not take.
    if (radius < 0 || (sweep < 360 && sweep > -360)) {
        library_fail(grError);
        return;
    }
    const i64 r = radius, cx = x, cy = y;
    const std::uint8_t outline = g_library.colour, inside = library_fill_colour();
    const i64 first = cy - r < 0 ? 0 : cy - r;
    const i64 last = cy + r > kScreenHeight - 1 ? kScreenHeight - 1 : cy + r;
    for (i64 row = first; row <= last; ++row) {
        const i64 dy = row - cy;
        const i64 w = half_width(r, dy);
        const i64 wi = min3(w - 1, half_width(r, dy - 1), half_width(r, dy + 1));
        if (wi < 0) {
            raster_span(row, cx - w, cx + w, outline);
            continue;
        }
        raster_span(row, cx - w, cx - wi - 1, outline);
        raster_span(row, cx - wi, cx + wi, inside);
        raster_span(row, cx + wi + 1, cx + w, outline);
    }
}
