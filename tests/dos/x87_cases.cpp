// The last-bit cases, on both machines (see x87_cases.h).
#include "tests/dos/x87_cases.h"

#include "graphics/fplot.h"
#include "graphics/geometria.h"
#include "platform/graphics.h"

namespace {

std::uint64_t double_bits(double v) {
    std::uint64_t b;
    __builtin_memcpy(&b, &v, sizeof b);
    return b;
}
std::uint64_t float_bits(float v) {
    std::uint32_t b;
    __builtin_memcpy(&b, &v, sizeof b);
    return b;
}

struct Window {
    double kx0, ky0, kx1, ky1;
};

// The column where f_putpixel(wx, 0) lands in row 0, 640 when it falls past the right edge.
int column(const Window& w, double wx) {
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, 639, 0);
    f_window(w.kx0, w.ky0, w.kx1, w.ky1);
    f_putpixel(wx, 0, 9);
    for (int x = 0; x < 640; ++x)
        if (getpixel(x, 0) == 9) return x;
    return 640;
}

}  // namespace

void x87_cases(X87Case* out) {
    int n = 0;
    // The scale and offset of narrow windows: the width kept extended moves the last bit.
    const Window windows[] = {{0, 0, 0.7, 480}, {7.7, 0, 8.0, 480}, {0.2, 0, 0.9, 480}, {-0.3, 0, 0.4, 480}};
    const char* const lx_names[] = {"lx of (0, 0.7)", "lx of (7.7, 8.0)", "lx of (0.2, 0.9)", "lx of (-0.3, 0.4)"};
    const char* const ax_names[] = {"ax of (0, 0.7)", "ax of (7.7, 8.0)", "ax of (0.2, 0.9)", "ax of (-0.3, 0.4)"};
    for (int i = 0; i < 4; ++i) {
        f_window(windows[i].kx0, windows[i].ky0, windows[i].kx1, windows[i].ky1);
        out[n++] = {lx_names[i], X87Case::kDouble, double_bits(lx)};
        out[n++] = {ax_names[i], X87Case::kDouble, double_bits(ax)};
    }
    // Points on a pixel boundary, which a double-rounded scale would move by one.
    out[n++] = {"column of 0.7 in (0, 0.7)", X87Case::kColumn, static_cast<std::uint64_t>(column(windows[0], 0.7))};
    out[n++] = {"column of 7.925 in (7.7, 8.0)", X87Case::kColumn,
                static_cast<std::uint64_t>(column(windows[1], 7.925))};
    out[n++] = {"column of 0.375 in (0.2, 0.9)", X87Case::kColumn,
                static_cast<std::uint64_t>(column(windows[2], 0.375))};

    // Rotation with extended intermediates, a point far from its centre, a quarter turn.
    struct Turn {
        float x, y, x0, y0, angle;
        const char *x_name, *y_name;
    };
    const Turn turns[] = {
        {2.59f, 7.91f, 3.5f, -1.75f, 7.5f, "rotax x1 by 7.5", "rotax y1 by 7.5"},
        {0x1.312d02p+23f, 0x1.c9c37cp+24f, 1.5f, -1.125f, 4.5f, "rotax x1 far out", "rotax y1 far out"},
        {1, 0, 0, 0, 90, "rotax x1 by 90", "rotax y1 by 90"},
        {-7.25f, 3.5f, 0.5f, 0.25f, 123.4f, "rotax x1 by 123.4", "rotax y1 by 123.4"},
    };
    for (const Turn& t : turns) {
        float x1 = 0, y1 = 0;
        rotax(t.x, t.y, t.x0, t.y0, t.angle, x1, y1);
        out[n++] = {t.x_name, X87Case::kFloat, float_bits(x1)};
        out[n++] = {t.y_name, X87Case::kFloat, float_bits(y1)};
    }
    out[n++] = {"grad_rad(7.5)", X87Case::kFloat, float_bits(grad_rad(7.5f))};
    out[n++] = {"rad_grad(1)", X87Case::kFloat, float_bits(rad_grad(1.0f))};
    out[n++] = {"distanza far out", X87Case::kFloat, float_bits(distanza(3e38f, 1, 2, -1, 2.5f, 3e37f))};
    out[n++] = {"distanza small", X87Case::kFloat, float_bits(distanza(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f))};
    out[n++] = {"distanza 3-4-12", X87Case::kFloat, float_bits(distanza(0, 0, 0, 3, 4, 12))};
}
