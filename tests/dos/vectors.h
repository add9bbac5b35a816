// Interrupt vectors for the launchers that hook them, through DOS (int 21h 35h and 25h), and
// the far address of one of our own routines.
#pragma once

#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/dosfile.h"

namespace vectors {

// Segment in the high word, offset in the low one.
inline std::uint32_t get(int n) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x3500 | n);
    dos::intcall(0x21, &r);
    return static_cast<std::uint32_t>(r.r_es) << 16 | r.r_bx;
}

inline void set(int n, std::uint32_t seg_off) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x2500 | n);
    r.r_ds = static_cast<std::uint16_t>(seg_off >> 16);
    r.r_dx = static_cast<std::uint16_t>(seg_off);
    dos::intcall(0x21, &r);
}

inline std::uint32_t ours(void (*fn)()) {
    return static_cast<std::uint32_t>(dos::ds()) << 16 | dosfile::offset(reinterpret_cast<const void*>(fn));
}

}  // namespace vectors
