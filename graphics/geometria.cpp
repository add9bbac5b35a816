// Angles, distance and rotation, in extended precision with floats at the edges: the results
// are those of an x87 set to 64-bit significands, to the last bit.
#include "graphics/geometria.h"

#include "graphics/precisione.h"
#include "platform/mathlib.h"

namespace {
constexpr double pi_greco = 3.141592653589793;  // the double nearest to pi
}

float grad_rad(float gradi) {
    return come_float(esteso(gradi) * pi_greco / 180);
}

float rad_grad(float radianti) {
    return come_float(esteso(radianti) * 180 / pi_greco);
}

float distanza(float x1, float y1, float h1, float x2, float y2, float h2) {
    const esteso dx = esteso(x1) - x2;
    const esteso dy = esteso(y1) - y2;
    const esteso dh = esteso(h1) - h2;
    const double somma = come_double((dx * dx + dy * dy) + dh * dh);
    // The math library's root is a double, whatever register it came back in.
    const double radice = come_double(sqrt(somma));
    return come_float(radice);
}

void rotax(float x, float y, float x0, float y0, float angle, float& x1, float& y1) {
    const float angolo = grad_rad(angle);
    const float alfacos = come_float(come_double(cos(static_cast<double>(angolo))));
    const float alfasin = come_float(come_double(sin(static_cast<double>(angolo))));
    const esteso dx = esteso(x) - x0;
    const esteso dy = esteso(y) - y0;
    // x1 first: the results depend only on the values passed, so aliased outputs end holding y.
    x1 = come_float((dx * alfacos - dy * alfasin) + x0);
    y1 = come_float((dx * alfasin + dy * alfacos) + y0);
}
