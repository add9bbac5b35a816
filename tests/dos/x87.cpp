// The x87 on this machine: whether it computes with a 64-bit significand, and the last-bit cases
// of world plotting and rotation against the desktop's results (X87.EXP). A real x87 must agree
// to the bit with the desktop's x87. DOSBox's FPU keeps 53 bits, so there the 64-bit cases are
// reported as skipped with that reason, and each must instead equal, to the bit, what the
// desktop's x87 computes with its precision control at 53 bits: both then round every operation
// to 53 bits at the same points, so no difference is allowed. (No case comes near the ends of a
// double's exponent range, where a 53-bit x87 and a double-based FPU would part.) The same FPU
// gets comparisons with NaN and infinity wrong; the toolkit tells non-finite values by their
// bits, so that check must pass on every FPU.
#include <cstdint>

#include "graphics/fplot.h"
#include "platform/graphics.h"
#include "platform/mathlib.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/x87_cases.h"

namespace {

bool significand_64() {
    volatile long double one = 1, tiny = 0x1p-63L;
    volatile long double sum = one + tiny;  // exact with 64 bits, 1 with 53
    return sum - one == tiny;
}

// Sixteen hex digits: printf here has no field width.
const char* hex(std::uint64_t v, char* out) {
    for (int i = 15; i >= 0; --i, v >>= 4) out[i] = "0123456789abcdef"[v & 15];
    out[16] = 0;
    return out;
}

// Non-finite world coordinates must draw nothing.
bool non_finite_draws_nothing() {
    volatile double minus = -1, big = 1e308;
    const double nan = sqrt(minus);
    const double inf = big * 10;
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    f_window(0, 0, 640, 480);
    f_putpixel(nan, 10, 15);
    f_putpixel(10, nan, 15);
    f_putpixel(inf, 10, 15);
    f_putpixel(10, -inf, 15);
    f_line(nan, 0, 100, 100);
    f_line(0, 0, 100, inf);
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) drawn += getpixel(x, y) != 0;
    closegraph();
    if (drawn != 0) printf("  %d pixels drawn for NaN and infinite world coordinates\n", drawn);
    return drawn == 0;
}

void show(const char* what, const X87Case& dos, std::uint64_t desktop) {
    char a[17], b[17];
    printf("  %s: DOS %s, desktop %s\n", what, hex(dos.bits, a), hex(desktop, b));
}

}  // namespace

int main() {
    std::uint64_t expected[2][kX87Cases];  // 64-bit significand, then 53-bit
    const int h = dosfile::open_read("X87.EXP");
    const bool have = h >= 0 && dosfile::read_all(h, expected, sizeof expected);
    if (h >= 0) dosfile::close(h);
    if (!check::result(have, "read X87.EXP")) return check::finish();

    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    X87Case cases[kX87Cases];
    x87_cases(cases);
    closegraph();

    const bool full = significand_64();
    const std::uint64_t* want = expected[full ? 0 : 1];
    int exact = 0;
    for (int i = 0; i < kX87Cases; ++i) {
        const bool same = cases[i].bits == want[i];
        exact += same;
        if (!same) show(cases[i].name, cases[i], want[i]);
        if (full) check::result(same, cases[i].name);
    }
    const bool clean = non_finite_draws_nothing();
    check::result(clean, "NaN and infinite world coordinates draw nothing");
    if (full) {
        check::result(true, "the x87 computes with a 64-bit significand");
    } else {
        check::skip("the x87 computes with a 64-bit significand", "this FPU keeps a 53-bit significand (DOSBox's does)");
        printf("SKIP last-bit cases of world plotting and rotation: they need a 64-bit significand, which this FPU "
               "does not keep\n");
        if (exact != kX87Cases) printf("  %d of %d agree to the bit\n", exact, kX87Cases);
        check::result(exact == kX87Cases,
                      "world plotting and rotation equal the desktop's x87 at 53 bits, to the bit");
    }
    return check::finish();
}
