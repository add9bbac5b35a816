// The VGA's picture as frame.h lays it out: video memory and what each index shows, saved to a
// file straight from the VGA's registers (no BIOS call, so an interrupt hook may save it too),
// and two such files compared pixel by pixel.
#pragma once

#include <cstdint>

#include "platform/dos/boot.h"
#include "platform/library/library.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/frame.h"

namespace vga_frame {

inline std::uint8_t g_chunk[512 * 4];

// Video memory at offsets first.. first + n - 1, in the frame's layout, through read mode 0.
inline void read_planes(unsigned first, unsigned n, std::uint8_t* out) {
    dos::set_fs(dos::kVideoSegment);
    dos::outw(0x3CE, 0x0005);  // read mode 0
    for (unsigned plane = 0; plane < 4; ++plane) {
        dos::outw(0x3CE, static_cast<std::uint16_t>(0x04 | plane << 8));  // read map select
        for (unsigned i = 0; i < n; ++i) out[i * 4 + plane] = dos::rdfs8(static_cast<std::uint16_t>(first + i));
    }
}

inline bool save(const char* name) {
    const int h = dosfile::create(name);
    if (h < 0) return false;
    for (unsigned first = 0; first < kFrameOffsets; first += 512) {
        const unsigned n = kFrameOffsets - first < 512 ? kFrameOffsets - first : 512;
        read_planes(first, n, g_chunk);
        dosfile::write(h, g_chunk, n * 4);
    }
    for (int index = 0; index < 16; ++index) {
        (void)dos::inb(0x3DA);                               // attribute controller to its index state
        dos::outb(0x3C0, static_cast<std::uint8_t>(0x20 | index));  // keep the display on
        const std::uint8_t reg = dos::inb(0x3C1) & 0x3F;
        dos::outb(0x3C7, reg);
        for (int k = 0; k < 3; ++k) g_chunk[index * 3 + k] = scale6to8(dos::inb(0x3C9) & 0x3F);
    }
    (void)dos::inb(0x3DA);
    dos::outb(0x3C0, 0x20);
    dosfile::write(h, g_chunk, kFramePaletteBytes);
    dosfile::close(h);
    return true;
}

// Whether the two files hold the same picture; otherwise says where they first differ.
inline bool same(const char* a, const char* b) {
    static std::uint8_t other[512 * 4];
    const int ha = dosfile::open_read(a), hb = dosfile::open_read(b);
    bool ok = ha >= 0 && hb >= 0;
    long differing = 0;
    int first_x = 0, first_y = 0, first_a = 0, first_b = 0;
    for (unsigned first = 0; ok && first < kFrameOffsets; first += 512) {
        const unsigned n = kFrameOffsets - first < 512 ? kFrameOffsets - first : 512;
        ok = dosfile::read_all(ha, g_chunk, n * 4) && dosfile::read_all(hb, other, n * 4);
        for (unsigned i = 0; ok && i < n; ++i)
            for (int bit = 0; bit < 8; ++bit) {
                const int pa = frame_pixel(g_chunk + i * 4, bit), pb = frame_pixel(other + i * 4, bit);
                if (pa != pb && differing++ == 0) {
                    first_x = static_cast<int>((first + i) % 80) * 8 + bit;
                    first_y = static_cast<int>((first + i) / 80);
                    first_a = pa;
                    first_b = pb;
                }
            }
    }
    bool palette = ok && dosfile::read_all(ha, g_chunk, kFramePaletteBytes) &&
                   dosfile::read_all(hb, other, kFramePaletteBytes);
    for (int k = 0; palette && k < kFramePaletteBytes; ++k) palette = g_chunk[k] == other[k];
    if (ha >= 0) dosfile::close(ha);
    if (hb >= 0) dosfile::close(hb);
    if (!ok) printf("  cannot read %s and %s whole\n", a, b);
    if (differing)
        printf("  %d pixels differ, the first at (%d, %d): %s %d, %s %d\n", static_cast<int>(differing), first_x,
               first_y, a, first_a, b, first_b);
    if (ok && !palette) printf("  the palettes differ\n");
    return ok && differing == 0 && palette;
}

}  // namespace vga_frame
