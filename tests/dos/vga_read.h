// Pixels straight from video memory, around the library and its cursor handling: what the screen
// really shows, the driver's cursor included.
#pragma once

#include <cstdint>

#include "platform/dos/boot.h"

inline int vga_pixel(int x, int y) {
    dos::set_fs(dos::kVideoSegment);
    dos::outw(0x3CE, 0x0005);  // read mode 0
    const std::uint16_t at = static_cast<std::uint16_t>(y * 80 + x / 8);
    int index = 0;
    for (int plane = 0; plane < 4; ++plane) {
        dos::outw(0x3CE, static_cast<std::uint16_t>(0x04 | plane << 8));  // read map select
        index |= ((dos::rdfs8(at) >> (7 - x % 8)) & 1) << plane;
    }
    return index;
}
