// Start-up with less than 64 KiB free. DOS still gives a .COM its stack at FFFEh, beyond the
// memory it owns; GIORNATA.COM's start-up must move the stack into its own memory and run when
// code, data, BSS and stack fit there, and otherwise say so and end with status 1 before using
// any of it. This launcher leaves 36 KiB free (too little), then 52 KiB (enough: on the EGA this
// test runs on, the program gets as far as its graphics error). Right after the memory it
// leaves free lies a guard block of 64 KiB, as far as a stack left at FFFEh could reach, filled
// with a pattern: a stack that was not moved writes there. Only the few bytes DOS itself writes
// just below SS:10000h as it starts the child may change.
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

// Fills the guard block, or counts the bytes of it that no longer hold the pattern.
void fill_guard(std::uint16_t segment) {
    for (unsigned k = 0; k < 16; ++k) {
        dos::set_fs(static_cast<std::uint16_t>(segment + k * 0x100));
        for (unsigned i = 0; i < 0x1000; ++i) dos::wrfs8(static_cast<std::uint16_t>(i), kPattern);
    }
}
// The bytes of the guard that no longer hold the pattern: how many, the first and the last.
struct Touched {
    long count = 0;
    std::uint32_t first = 0, last = 0;  // offsets from the guard's start
};
Touched guard_touched(std::uint16_t segment) {
    Touched t;
    for (unsigned k = 0; k < 16; ++k) {
        dos::set_fs(static_cast<std::uint16_t>(segment + k * 0x100));
        for (unsigned i = 0; i < 0x1000; ++i) {
            if (dos::rdfs8(static_cast<std::uint16_t>(i)) == kPattern) continue;
            const std::uint32_t at = k * 0x1000 + i;
            if (t.count++ == 0) t.first = at;
            t.last = at;
        }
    }
    return t;
}

struct Run {
    int code = -1;       // AH how it ended, AL its status; -1 when the memory or EXEC failed
    Touched touched;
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
    if (room) release(room);
    if (guard) {
        fill_guard(guard);
        const int error = child::run("GIORNATA.COM");
        printf("\n");  // after the child's last line, which has no line break
        run.touched = guard_touched(guard);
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
        const Touched& t = r->touched;
        // DOS's own start of the child: DOSBox leaves 6 bytes at SS:FFFAh..FFFFh (the zero word
        // among them) before its first instruction runs. Nothing else may be written.
        const bool dos_only = t.count == 0 || (t.count <= 6 && t.last - t.first < 6 && (t.last & 0xF) == 0xF);
        if (!dos_only)
            printf("  %d bytes of the guard written, at offsets %x..%x of it\n", static_cast<int>(t.count),
                   static_cast<unsigned>(t.first), static_cast<unsigned>(t.last));
        kept = kept && r->code != -1 && dos_only;
    }
    check::result(kept, "neither run wrote past the memory it was given: the stack was moved into it");
    return check::finish();
}
