// Start-up with less than 64 KiB free. DOS still gives a .COM its stack at FFFEh, beyond the
// memory it owns; GIORNATA.COM's start-up must move the stack into its own memory and run when
// code, data, BSS and stack fit there, and otherwise say so and end with status 1 before using
// any of it. This launcher leaves 36 KiB free (too little), then 52 KiB (enough: on the EGA this
// test runs on, the program gets as far as its graphics error).
#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"

extern "C" int exec_child(const char* program, void* block);

namespace {

struct ExecBlock {
    std::uint16_t environment, tail_offset, tail_segment, fcb1_offset, fcb1_segment, fcb2_offset, fcb2_segment;
};

REGPACK dos21(std::uint16_t ax, std::uint16_t bx, std::uint16_t es = 0) {
    REGPACK r = dos::initregs();
    r.r_ax = ax;
    r.r_bx = bx;
    r.r_es = es;
    dos::intcall(0x21, &r);
    return r;
}

// Runs GIORNATA.COM with kib KiB left free: its return code (AH how it ended, AL its status),
// or -1 when the memory could not be arranged or EXEC failed.
int run_with(unsigned kib) {
    const std::uint16_t largest = dos21(0x4800, 0xFFFF).r_bx;  // asking too much tells how much
    const std::uint16_t keep = static_cast<std::uint16_t>(kib * 1024 / 16);
    if (largest <= keep + 0x100) return -1;
    const REGPACK hog = dos21(0x4800, static_cast<std::uint16_t>(largest - keep));
    if (hog.r_flags & dos::kCarry) return -1;
    static const char tail[2] = {0, 0x0D};
    ExecBlock block{0, dosfile::offset(tail), dos::ds(), 0x5C, dos::ds(), 0x6C, dos::ds()};
    const int error = exec_child("GIORNATA.COM", &block);
    printf("\n");  // after the child's last line, which has no line break
    dos21(0x4900, 0, hog.r_ax);
    return error != 0 ? -1 : dos21(0x4D00, 0).r_ax;
}

}  // namespace

int main() {
    const REGPACK shrink = dos21(0x4A00, 0x1000, dos::ds());  // keep our own 64 KiB
    if (!check::result(!(shrink.r_flags & dos::kCarry), "keep 64 KiB for the launcher")) return check::finish();
    check::result(run_with(36) == 0x0001, "with 36 KiB free GIORNATA.COM ends normally with status 1");
    check::result(run_with(52) == 0x0001, "with 52 KiB free GIORNATA.COM runs (to its graphics error)");
    return check::finish();
}
