// Files on the DOS side of a test, through int 21h handles: enough to read what the desktop
// wrote and to leave pictures for it.
#pragma once

#include <cstdint>

#include "platform/dos/boot.h"

namespace dosfile {

inline std::uint16_t offset(const void* p) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

// A handle, or -1 when DOS refuses.
inline int call(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, const void* dx) {
    REGPACK r = dos::initregs();
    r.r_ax = ax;
    r.r_bx = bx;
    r.r_cx = cx;
    r.r_dx = offset(dx);
    r.r_ds = dos::ds();
    dos::intcall(0x21, &r);
    return (r.r_flags & dos::kCarry) ? -1 : r.r_ax;
}

inline int open_read(const char* name) { return call(0x3D00, 0, 0, name); }
inline int create(const char* name) { return call(0x3C00, 0, 0, name); }
inline int read(int h, void* buf, unsigned n) { return call(0x3F00, static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(n), buf); }
inline int write(int h, const void* buf, unsigned n) { return call(0x4000, static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(n), buf); }
inline void close(int h) { call(0x3E00, static_cast<std::uint16_t>(h), 0, nullptr); }

// Reads exactly n bytes; false at a short read.
inline bool read_all(int h, void* buf, unsigned n) {
    auto* p = static_cast<std::uint8_t*>(buf);
    while (n > 0) {
        const int got = read(h, p, n);
        if (got <= 0) return false;
        p += got;
        n -= static_cast<unsigned>(got);
    }
    return true;
}

}  // namespace dosfile
