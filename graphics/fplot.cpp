// World-coordinate plotting. Each world point becomes a pixel by px = wx * lx - ax in extended
// precision, truncated toward zero: points on a pixel boundary land where those steps put them.
#include "graphics/fplot.h"

#include "graphics/precisione.h"
#include "platform/graphics.h"

double lx = 0, ly = 0, ax = 0, ay = 0, xto = 0, yto = 0;

namespace {

// One axis of f_window: the scale pixels / (k1 - k0) and the offset k0 * scale, each stored as
// a double, the offset made from the scale as stored.
void asse(double k0, double k1, esteso pixel, double& scala, double& offset) {
    const esteso larghezza = esteso(k1) - k0;
    // A window of zero width (or with an edge that is not finite) has no scale. Rather than
    // divide by zero, the axis gets NaN for scale and offset, and every point mapped through it
    // draws nothing. So does a width so small that its scale overflows a double.
    if (!finito(k0) || !finito(k1) || larghezza == 0) {
        scala = offset = __builtin_nan("");
        return;
    }
    scala = come_double(pixel / larghezza);
    if (!finito(scala)) {
        scala = offset = __builtin_nan("");
        return;
    }
    offset = come_double(k0 * esteso(scala));
}

// The pixel of world (wx, wy), or false when it has none: a coordinate that is NaN or infinite,
// or a window without a scale. With all of them finite the extended products cannot overflow.
bool pixel_di(double wx, double wy, std::int16_t& px, std::int16_t& py) {
    if (!finito(wx) || !finito(wy) || !finito(lx) || !finito(ly) || !finito(ax) || !finito(ay)) {
        return false;
    }
    px = pixel16(esteso(wx) * lx - ax);
    py = pixel16(esteso(wy) * ly - ay);
    return true;
}

void linea(double kx0, double ky0, double kx1, double ky1) {
    std::int16_t x0, y0, x1, y1;
    if (pixel_di(kx0, ky0, x0, y0) && pixel_di(kx1, ky1, x1, y1)) line(x0, y0, x1, y1);
}

}  // namespace

void f_window(double kx0, double ky0, double kx1, double ky1) {
    asse(kx0, kx1, 640, lx, ax);
    asse(ky0, ky1, 480, ly, ay);
}

void f_putpixel(double kx0, double ky0, std::int16_t color) {
    std::int16_t x, y;
    if (pixel_di(kx0, ky0, x, y)) putpixel(x, y, color);
}

void f_line(double kx0, double ky0, double kx1, double ky1) {
    linea(kx0, ky0, kx1, ky1);
    xto = kx1;
    yto = ky1;
}

void f_lineto(double kx0, double ky0) {
    linea(xto, yto, kx0, ky0);
    xto = kx0;
    yto = ky0;
}
