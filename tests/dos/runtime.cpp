// The DOS machine's runtime: start-up (BSS, constructors, x87 control word), intr, 64-bit
// division, the memory functions, the math, printf, delay and the speaker, and the end of the
// process (atexit, main's status as the ERRORLEVEL, checked by the batch).
#include <cstdint>

#include "mouse/mouse.h"
#include "platform/dos/boot.h"
#include "platform/mathlib.h"
#include "platform/runtime.h"
#include "tests/dos/check.h"

extern "C" void test_handler_a();
extern "C" void test_handler_b();
extern "C" void* memmove(void*, const void*, unsigned);
extern "C" void* memset(void*, int, unsigned);
extern "C" void* memcpy(void*, const void*, unsigned);
extern "C" int memcmp(const void*, const void*, unsigned);
extern "C" int atexit(void (*)());

namespace {

std::uint8_t g_zero[4096];  // BSS, over the garbage DIRTY.COM left
int g_data = 1234;          // .data
struct Constructed {
    int value;
    Constructed() : value(g_data + 1) {}
};
Constructed g_constructed;  // .init_array

void start_up() {
    bool zero = true;
    for (std::uint8_t b : g_zero) zero = zero && b == 0;
    check::result(zero, "the BSS starts zeroed");
    check::result(g_data == 1234 && g_constructed.value == 1235, "data loaded and constructors run");
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    check::result((cw & 0x0F3F) == 0x033F, "x87: 64-bit precision, round to nearest, exceptions masked");
    std::uint32_t esp;
    asm volatile("movl %%esp, %0" : "=r"(esp));
    check::result(esp < 0x10000, "ESP is SP zero-extended");
}

std::uint32_t vector(int n) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x3500 | n);  // get interrupt vector: ES:BX
    intr(0x21, &r);
    return static_cast<std::uint32_t>(r.r_es) << 16 | r.r_bx;
}

void set_vector(int n, std::uint32_t seg_off) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x2500 | n);  // set interrupt vector from DS:DX
    r.r_ds = static_cast<std::uint16_t>(seg_off >> 16);
    r.r_dx = static_cast<std::uint16_t>(seg_off);
    intr(0x21, &r);
}

std::uint32_t here(void (*fn)()) {
    return static_cast<std::uint32_t>(dos::ds()) << 16 | static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(fn));
}

void interrupts() {
    const std::uint32_t old_a = vector(0x60), old_b = vector(0x61);
    set_vector(0x60, here(test_handler_a));
    set_vector(0x61, here(test_handler_b));
    check::result(vector(0x60) == here(test_handler_a), "intr: DS and DX loaded, ES and BX stored (int 21h 25h/35h)");

    REGPACK a{0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x1234, 0x5678, 0x0000};
    intr(0x60, &a);
    const REGPACK want{0x1101, 0x2202, 0x3303, 0x4404, 0x5505, 0x6606, 0x7707, 0x5678, 0x1234, 0};
    const bool same = a.r_ax == want.r_ax && a.r_bx == want.r_bx && a.r_cx == want.r_cx && a.r_dx == want.r_dx &&
                      a.r_bp == want.r_bp && a.r_si == want.r_si && a.r_di == want.r_di && a.r_ds == want.r_ds &&
                      a.r_es == want.r_es;
    if (!same)
        printf("  got ax %x bx %x cx %x dx %x bp %x si %x di %x ds %x es %x\n", a.r_ax, a.r_bx, a.r_cx, a.r_dx, a.r_bp,
               a.r_si, a.r_di, a.r_ds, a.r_es);
    check::result(same, "intr: all nine registers loaded and stored");
    check::result((a.r_flags & dos::kCarry) != 0, "intr: the flags stored (carry set by the handler)");

    // The flags member is not loaded: trap, direction and carry in the block must not reach INT.
    REGPACK b{};
    b.r_flags = 0x0D01;
    intr(0x61, &b);
    check::result((b.r_ax & 0x0500) == 0, "intr: the flags member is not loaded");
    check::result((b.r_flags & dos::kCarry) == 0, "intr: the flags stored (carry cleared by the handler)");

    // The interrupt number changes between calls (the INT instruction is patched each time).
    REGPACK c{0x0001, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    intr(0x60, &c);
    REGPACK d{0x0001, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    intr(0x61, &d);
    REGPACK e{0x0001, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    intr(0x60, &e);
    check::result(c.r_ax == 0x0102 && d.r_ax != 0x0102 && e.r_ax == 0x0102, "intr: each call reaches its own vector");

    // A null vector has no handler: nothing is called and the block, flags included, stays.
    set_vector(0x60, 0);
    REGPACK f{0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6000, 0x7000, 0x1234, 0x5678, 0x0D01};
    intr(0x60, &f);
    check::result(f.r_ax == 0x1000 && f.r_bx == 0x2000 && f.r_cx == 0x3000 && f.r_dx == 0x4000 && f.r_bp == 0x5000 &&
                      f.r_si == 0x6000 && f.r_di == 0x7000 && f.r_ds == 0x1234 && f.r_es == 0x5678 &&
                      f.r_flags == 0x0D01,
                  "intr: a null vector leaves the block as loaded");
    const std::uint32_t old_mouse = vector(0x33);
    set_vector(0x33, 0);
    const std::int16_t found = mouseinit();
    set_vector(0x33, old_mouse);
    check::result(found == 0, "mouseinit: no driver behind a null int 33h vector");

    set_vector(0x60, old_a);
    set_vector(0x61, old_b);
}

// Operands through volatile so the division happens at run time, in our helpers.
struct UDiv {
    std::uint64_t n, d, q, r;
};
struct SDiv {
    std::int64_t n, d, q, r;
};
#define UCASE(n, d) UDiv{n, d, (n) / (d), (n) % (d)}
#define SCASE(n, d) SDiv{n, d, (n) / (d), (n) % (d)}

void division() {
    constexpr UDiv unsigned_cases[] = {
        UCASE(0xFFFFFFFFFFFFFFFFull, 1ull),
        UCASE(0xFFFFFFFFFFFFFFFFull, 0x100000000ull),
        UCASE(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull),
        UCASE(1000000000000000000ull, 7ull),
        UCASE(5ull, 10ull),
        UCASE(0x8000000000000000ull, 3ull),
        UCASE(0x123456789ABCDEF0ull, 0x0FEDCBA9ull),
    };
    constexpr SDiv signed_cases[] = {
        SCASE(-7ll, 2ll),
        SCASE(7ll, -2ll),
        SCASE(-7ll, -2ll),
        SCASE(-1000000000000000000ll, 1000ll),
        SCASE(static_cast<std::int64_t>(-0x7FFFFFFFFFFFFFFFll - 1), 1ll),
        SCASE(static_cast<std::int64_t>(-0x7FFFFFFFFFFFFFFFll - 1), 3ll),
        SCASE(0x7FFFFFFFFFFFFFFFll, -0x100000000ll),
    };
    bool ok = true;
    for (const UDiv& c : unsigned_cases) {
        volatile std::uint64_t n = c.n, d = c.d;
        ok = ok && n / d == c.q && n % d == c.r;
    }
    check::result(ok, "64-bit unsigned division and remainder");
    ok = true;
    for (const SDiv& c : signed_cases) {
        volatile std::int64_t n = c.n, d = c.d;
        ok = ok && n / d == c.q && n % d == c.r;
    }
    check::result(ok, "64-bit signed division and remainder, truncated toward zero");
}

void memory() {
    char buf[16];
    memcpy(buf, "0123456789abcdef", 16);
    memmove(buf + 2, buf, 8);  // forwards over itself
    bool ok = memcmp(buf, "0101234567abcdef", 16) == 0;
    memcpy(buf, "0123456789abcdef", 16);
    memmove(buf, buf + 3, 8);  // backwards over itself
    ok = ok && memcmp(buf, "3456789a89abcdef", 16) == 0;
    check::result(ok, "memmove with overlapping ranges both ways");
    memset(buf, 'x', 5);
    check::result(memcmp(buf, "xxxxx", 5) == 0 && buf[5] == '8', "memset");
    check::result(memcmp("ab", "ac", 2) < 0 && memcmp("b\xff", "b\x01", 2) > 0 && memcmp("a", "b", 0) == 0,
                  "memcmp compares unsigned bytes");
}

// By its bits: DOSBox's x87 compares with a NaN as if it were a number.
bool is_nan(double v) {
    std::uint64_t bits;
    memcpy(&bits, &v, sizeof bits);
    return (bits >> 52 & 0x7FF) == 0x7FF && (bits & 0xFFFFFFFFFFFFFull) != 0;
}

bool near(double got, double want) {
    const double e = got > want ? got - want : want - got;
    return e <= (want < 0 ? -want : want) * 2.3e-16;  // one unit in the last place
}

void math() {
    volatile double two = 2, quarter = 0.25, half = 0.5, one = 1, huge = 1e22, minus = -1, inf = 1e308;
    check::result(sqrt(two) == 0x1.6a09e667f3bcdp+0 && sqrt(quarter) == 0.5, "sqrt: correctly rounded");
    check::result(is_nan(sqrt(minus)), "sqrt of a negative: NaN");
    check::result(near(sin(half), 0.479425538604203) && near(cos(one), 0.5403023058681398) && sin(0.0) == 0 &&
                      cos(0.0) == 1,
                  "sin and cos");
    const double big = sin(huge);
    check::result(big >= -1 && big <= 1, "sin of 1e22 is reduced, not returned unchanged");
    check::result(is_nan(sin(inf * 10)) && is_nan(cos(inf * 10)), "sin and cos of infinity: NaN");
}

void formats() {
    printf("SHOW printf [%d] [%d] [%u] [%x] [%c] [%s] [%%] [%q] [%ld]\n", -32768, static_cast<int>(-2147483647 - 1),
           4294967295u, 0xBEEFu, 'A', "text", 7l);
}

std::uint32_t bios_ticks() {
    dos::set_fs(dos::kBiosDataSegment);
    return dos::rdfs32(0x6C);
}

// The tick count after waiting from the start of a tick: a BIOS tick is 65536 / 1193182 s.
std::uint32_t ticks_of_delay(unsigned ms) {
    const std::uint32_t edge = bios_ticks();
    while (bios_ticks() == edge) {
    }
    const std::uint32_t start = bios_ticks();
    delay(ms);
    return bios_ticks() - start;
}

struct Channel2 {
    std::uint8_t status;
    std::uint16_t count;
};
Channel2 channel2() {
    dos::outb(0x43, 0xC8);  // read-back, status and count latched, channel 2
    Channel2 c;
    c.status = dos::inb(0x42);
    c.count = dos::inb(0x42);
    c.count = static_cast<std::uint16_t>(c.count | dos::inb(0x42) << 8);
    return c;
}

void timer() {
    const std::uint32_t long_wait = ticks_of_delay(550);  // 10.01 ticks
    const std::uint32_t short_wait = ticks_of_delay(110);  // 2.003 ticks
    const std::uint32_t none = ticks_of_delay(0);
    if (long_wait != 10 || short_wait != 2 || none != 0)
        printf("  ticks: delay(550) %d, delay(110) %d, delay(0) %d\n", static_cast<int>(long_wait),
               static_cast<int>(short_wait), static_cast<int>(none));
    check::result(long_wait >= 10 && long_wait <= 11 && short_wait >= 2 && short_wait <= 3 && none <= 1,
                  "delay waits the milliseconds asked, by the BIOS tick count");

    sound(1000);
    const Channel2 on = channel2();
    const bool gate_open = (dos::inb(0x61) & 3) == 3;
    nosound();
    const bool gate_closed = (dos::inb(0x61) & 3) == 0;
    if ((on.status & 0x3E) != 0x36 || on.count > 1193)
        printf("  channel 2 status %x count %u\n", on.status, on.count);
    check::result((on.status & 0x3E) == 0x36 && on.count <= 1193 && gate_open,
                  "sound(1000): channel 2 in mode 3 dividing by 1193, speaker gate open");
    check::result(gate_closed, "nosound closes the speaker gate");
    sound(0);
    check::result((dos::inb(0x61) & 3) == 0, "sound(0) is silence");
}

void at_exit() { printf("SHOW atexit ran\n"); }

}  // namespace

int main() {
    start_up();
    interrupts();
    division();
    memory();
    math();
    formats();
    timer();
    atexit(at_exit);
    check::finish();
    return 3;  // the batch reads it as ERRORLEVEL 3
}
