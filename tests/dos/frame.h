// A picture as both machines store it for comparison: the VGA's view of 640 x 480 indices, byte
// offset by byte offset, the four plane bytes of each offset together (plane 0 first; in each
// byte the leftmost pixel is the high bit), then what each of the 16 indices shows, as 8-bit
// red, green, blue.
#pragma once

#include <cstdint>

constexpr int kFrameOffsets = 640 / 8 * 480;
constexpr int kFramePlaneBytes = kFrameOffsets * 4;
constexpr int kFramePaletteBytes = 16 * 3;
constexpr int kFrameBytes = kFramePlaneBytes + kFramePaletteBytes;

// The colour index of pixel bit (0 = leftmost) among the four plane bytes p.
inline int frame_pixel(const std::uint8_t* p, int bit) {
    const int shift = 7 - bit;
    return ((p[0] >> shift) & 1) | ((p[1] >> shift) & 1) << 1 | ((p[2] >> shift) & 1) << 2 |
           ((p[3] >> shift) & 1) << 3;
}
