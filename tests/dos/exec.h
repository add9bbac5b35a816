// A launcher's child: DOS's EXEC (exec.S) with an empty command tail and a copy of our
// environment, after giving back all memory but our own 64 KiB (a .COM owns all there is).
#pragma once

#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/dosfile.h"

extern "C" int exec_child(const char* program, void* block);

namespace child {

struct ExecBlock {
    std::uint16_t environment;  // 0: a copy of ours
    std::uint16_t tail_offset, tail_segment;
    std::uint16_t fcb1_offset, fcb1_segment;
    std::uint16_t fcb2_offset, fcb2_segment;
};
static_assert(sizeof(ExecBlock) == 14, "EXEC's parameter block");

// Int 21h AH=4Ah on our own block; false when DOS refuses.
inline bool keep_64k() {
    REGPACK r = dos::initregs();
    r.r_ax = 0x4A00;
    r.r_bx = 0x1000;
    r.r_es = dos::ds();
    dos::intcall(0x21, &r);
    return (r.r_flags & dos::kCarry) == 0;
}

// 0, or DOS's error code.
inline int run(const char* program) {
    static const char tail[2] = {0, 0x0D};
    ExecBlock block{0, dosfile::offset(tail), dos::ds(), 0x5C, dos::ds(), 0x6C, dos::ds()};
    return exec_child(program, &block);
}

// How the last child ended (AH: 0 normally) and its status (AL), int 21h AH=4Dh.
inline std::uint16_t status() {
    REGPACK r = dos::initregs();
    r.r_ax = 0x4D00;
    dos::intcall(0x21, &r);
    return r.r_ax;
}

}  // namespace child
