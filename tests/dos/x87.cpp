// The x87 on this machine: whether it computes with a 64-bit significand, and the last-bit cases
// of world plotting and rotation against the desktop's results (X87.EXP). A real x87 must agree
// to the bit; DOSBox's FPU keeps 53 bits, so there the cases are reported as skipped with that
// reason, and only checked to agree within what 53 bits can lose.
#include <cstdint>

#include "platform/graphics.h"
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

void show(const char* what, const X87Case& dos, std::uint64_t desktop) {
    char a[17], b[17];
    printf("  %s: DOS %s, desktop %s\n", what, hex(dos.bits, a), hex(desktop, b));
}

}  // namespace

int main() {
    std::uint64_t expected[kX87Cases];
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
    int exact = 0;
    bool close = true;
    for (int i = 0; i < kX87Cases; ++i) {
        const X87Case desktop{cases[i].name, cases[i].kind, expected[i]};
        const bool same = cases[i].bits == expected[i];
        exact += same;
        close = close && x87_close(cases[i], desktop);
        if (full) {
            if (!same) show(cases[i].name, cases[i], expected[i]);
            check::result(same, cases[i].name);
        } else if (!same) {
            show(cases[i].name, cases[i], expected[i]);
        }
    }
    if (full) {
        check::result(true, "the x87 computes with a 64-bit significand");
    } else {
        check::skip("the x87 computes with a 64-bit significand", "this FPU keeps a 53-bit significand (DOSBox's does)");
        printf("SKIP last-bit cases of world plotting and rotation: they need a 64-bit significand, which this FPU "
               "does not keep; %d of %d agree to the bit\n", exact, kX87Cases);
        check::result(close, "world plotting and rotation agree with the desktop within what 53 bits lose");
    }
    return check::finish();
}
