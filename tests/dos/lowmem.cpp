// Start-up with less than 64 KiB free. DOS still gives a .COM its stack at FFFEh, beyond the
// memory it owns; GIORNATA.COM's start-up must move the stack into its own memory and run when
// code, data, BSS and stack fit there, and otherwise say so and end with status 1 before using
// any of it. This launcher leaves 36 KiB free (too little), then 52 KiB (enough: on the EGA this
// test runs on, the program gets as far as its graphics error). Right after the memory it
// leaves free lies a guard block of 64 KiB, as far as a stack left at FFFEh could reach, filled
// with a pattern: a stack that was not moved writes there. Only the 6 bytes DOS itself leaves
// just below SS:10000h as it starts the child may change, and only to what DOS writes.
#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/check.h"
#include "tests/dos/exec.h"

namespace {

constexpr std::uint16_t kGuardParagraphs = 0x1000;
constexpr std::uint8_t kPattern = 0xA5;

REGPACK dos21(std::uint16_t ax, std::uint16_t bx, std::uint16_t es = 0) {
    REGPACK r = dos::initregs();
    r.r_ax = ax;
    r.r_bx = bx;
    r.r_es = es;
    dos::intcall(0x21, &r);
    return r;
}

// Int 21h AH=48h: the block's segment, or 0 when DOS refuses.
std::uint16_t allocate(std::uint16_t paragraphs) {
    const REGPACK r = dos21(0x4800, paragraphs);
    return (r.r_flags & dos::kCarry) ? 0 : r.r_ax;
}
void release(std::uint16_t segment) { dos21(0x4900, 0, segment); }

// Fills the paragraphs from segment on with value.
void fill(std::uint16_t segment, std::uint16_t paragraphs, std::uint8_t value) {
    for (std::uint16_t p = 0; p < paragraphs; ++p) {
        dos::set_fs(static_cast<std::uint16_t>(segment + p));
        for (std::uint16_t i = 0; i < 16; ++i) dos::wrfs8(i, value);
    }
}

// The child's PSP, which the memory it left still holds: INT 20h at 0 and, at 2, the end of its
// memory, which is the guard or the guard's header. 0 when there is none.
std::uint16_t child_psp(std::uint16_t room, std::uint16_t guard) {
    for (std::uint16_t p = room; p < guard; ++p) {
        dos::set_fs(p);
        const std::uint16_t top = dos::rdfs16(2);
        if (dos::rdfs16(0) == 0x20CD && top > p && top <= guard && guard - top <= 1) return p;
    }
    return 0;
}

// How the guard came back. DOS's own start of the child: DOSBox leaves the words 0100h, the
// child's segment and 0000h (its start as a far return takes it, and the zero word) at
// SS:FFFAh..FFFFh before the child's first instruction runs, even past the child's memory; our
// loader on QEMU and Bochs writes nothing there. Those 6 bytes hold either all that or the
// pattern; every other byte of the guard holds the pattern.
struct Guard {
    bool psp_found = false;
    long stray = 0;  // bytes outside those 6 that lost the pattern
    std::uint32_t first = 0, last = 0;  // the first and last of them, as offsets from SS
    bool window_kept = false;
    std::uint8_t window[6] = {};
};
Guard read_guard(std::uint16_t room, std::uint16_t guard) {
    Guard g;
    const std::uint16_t ss = child_psp(room, guard);
    g.psp_found = ss != 0;
    const std::uint32_t from_ss = static_cast<std::uint32_t>(guard - ss) * 16;  // the guard's start
    const std::uint8_t dos_bytes[6] = {0x00, 0x01, static_cast<std::uint8_t>(ss), static_cast<std::uint8_t>(ss >> 8),
                                       0x00, 0x00};
    bool as_dos = true, as_pattern = true;
    for (unsigned k = 0; k < 16; ++k) {
        dos::set_fs(static_cast<std::uint16_t>(guard + k * 0x100));
        for (unsigned i = 0; i < 0x1000; ++i) {
            const std::uint8_t b = dos::rdfs8(static_cast<std::uint16_t>(i));
            const std::uint32_t at = from_ss + k * 0x1000 + i;
            if (at >= 0xFFFA && at <= 0xFFFF) {
                g.window[at - 0xFFFA] = b;
                as_dos = as_dos && b == dos_bytes[at - 0xFFFA];
                as_pattern = as_pattern && b == kPattern;
            } else if (b != kPattern) {
                if (g.stray++ == 0) g.first = at;
                g.last = at;
            }
        }
    }
    g.window_kept = g.psp_found && (as_dos || as_pattern);
    return g;
}

struct Run {
    int code = -1;       // AH how it ended, AL its status; -1 when the memory or EXEC failed
    Guard guard;
};

// Runs GIORNATA.COM with kib KiB left free and the guard right after them. Each block takes
// one paragraph more than asked, for DOS's header.
Run run_with(unsigned kib) {
    Run run;
    const std::uint16_t largest = dos21(0x4800, 0xFFFF).r_bx;  // asking too much tells how much
    const std::uint16_t keep = static_cast<std::uint16_t>(kib * 1024 / 16);
    if (largest <= keep + kGuardParagraphs + 0x100) return run;
    const std::uint16_t hog = allocate(static_cast<std::uint16_t>(largest - keep - kGuardParagraphs - 2));
    const std::uint16_t room = hog ? allocate(keep) : 0;  // held while the guard goes after it
    const std::uint16_t guard = room ? allocate(kGuardParagraphs) : 0;
    if (room) {
        fill(room, keep, 0);  // no PSP of an earlier child left in it
        release(room);
    }
    if (guard) {
        fill(guard, kGuardParagraphs, kPattern);
        const int error = child::run("GIORNATA.COM");
        printf("\n");  // after the child's last line, which has no line break
        run.guard = read_guard(room, guard);
        if (error == 0) run.code = child::status();
        release(guard);
    }
    if (hog) release(hog);
    return run;
}

}  // namespace

int main() {
    if (!check::result(child::keep_64k(), "keep 64 KiB for the launcher")) return check::finish();
    const Run small = run_with(36);
    check::result(small.code == 0x0001, "with 36 KiB free GIORNATA.COM ends normally with status 1");
    const Run enough = run_with(52);
    check::result(enough.code == 0x0001, "with 52 KiB free GIORNATA.COM runs (to its graphics error)");
    bool kept = true;
    const Run* runs[] = {&small, &enough};
    for (const Run* r : runs) {
        const Guard& g = r->guard;
        if (!g.psp_found) printf("  the child's PSP was not found in the memory it was given\n");
        if (g.stray)
            printf("  %ld bytes of the guard written, at SS:%lx..%lx\n", g.stray,
                   static_cast<unsigned long>(g.first), static_cast<unsigned long>(g.last));
        if (g.psp_found && !g.window_kept) {
            printf("  SS:FFFAh..FFFFh hold");
            for (const std::uint8_t b : g.window) printf(" %x", static_cast<unsigned>(b));
            printf("\n");
        }
        kept = kept && r->code != -1 && g.stray == 0 && g.window_kept;
    }
    check::result(kept, "neither run wrote past the memory it was given: the stack was moved into it");
    return check::finish();
}
