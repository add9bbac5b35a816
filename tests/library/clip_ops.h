// Drives every primitive from a string of bytes: the fuzz target and the seeded randomized test
// both run it against the headless screen, whose framebuffer aborts on any call that the
// library should have clipped. Arguments span the whole 16-bit range, and beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics.h"
#include "platform/library/raster.h"

struct ByteReader {
    const std::uint8_t* at;
    std::size_t left;

    bool empty() const { return left == 0; }
    std::uint8_t byte() {
        if (left == 0) return 0;
        --left;
        return *at++;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(byte() | (byte() << 8)); }
    std::int32_t i32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{byte()} << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    // A coordinate: usually near the screen, often anywhere in 16 bits, sometimes any int.
    int coord() {
        const std::uint8_t kind = byte();
        if (kind < 96) return static_cast<int>((byte() | (byte() << 8)) % 800) - 80;
        if (kind < 224) return i16();
        if (kind < 240) {
            static constexpr int edges[] = {-32768, -32767, -1, 0, 1, 479, 480, 639, 640, 32767};
            return edges[byte() % 10];
        }
        return i32();
    }
};

// Runs up to 64 calls read from data. The fuzz target opens the screen first.
inline void run_clip_ops(const std::uint8_t* data, std::size_t size) {
    ByteReader r{data, size};
    bool filled = false;
    for (int ops = 0; ops < 64 && !r.empty(); ++ops) {
        switch (r.byte() % 16) {
            case 0: { const int x = r.coord(), y = r.coord(); putpixel(x, y, r.i16()); break; }
            case 1: { const int a = r.coord(), b = r.coord(), c = r.coord(), d = r.coord(); line(a, b, c, d); break; }
            case 2: { const int a = r.coord(), b = r.coord(), c = r.coord(), d = r.coord(); rectangle(a, b, c, d); break; }
            case 3: { const int a = r.coord(), b = r.coord(), c = r.coord(), d = r.coord(); bar(a, b, c, d); break; }
            case 4: {
                const int x = r.coord(), y = r.coord();
                const bool whole = r.byte() & 1;
                const int st = whole ? 0 : r.i16(), en = whole ? 360 : r.i16();
                pieslice(x, y, st, en, r.coord());
                break;
            }
            case 5:
                // A whole-screen fill is the slowest call; one an input keeps the runs quick.
                if (!filled) {
                    const int x = r.coord(), y = r.coord();
                    floodfill(x, y, r.byte());
                    filled = true;
                }
                break;
            case 6: setcolor(r.i32()); break;
            case 7: { const int p = r.byte() % 3; setfillstyle(p, r.i32()); break; }
            case 8: { const int f = r.byte() % 3, d = r.byte() % 2; settextstyle(f, d, static_cast<std::int8_t>(r.byte())); break; }
            case 9: {
                char text[24];
                const std::size_t n = r.byte() % sizeof text;
                for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>(r.byte());
                text[n < sizeof text ? n : sizeof text - 1] = 0;
                const int x = r.coord(), y = r.coord();
                outtextxy(x, y, text);
                break;
            }
            case 10: { const int i = r.i16(), g = r.i16(); setpalette(i, g); break; }
            case 11: { const int g = r.i16(), a = r.i16(), b = r.i16(), c = r.i16(); setrgbpalette(g, a, b, c); break; }
            case 12: { const int x = r.coord(), y = r.coord(); (void)getpixel(x, y); break; }
            case 13: { const int a = r.coord(), b = r.coord(), c = r.coord(), d = r.coord(); raster_line(a, b, c, d, r.byte()); break; }
            case 14: { const int a = r.coord(), b = r.coord(), c = r.coord(), d = r.coord(); raster_fill(a, b, c, d, r.byte()); break; }
            case 15: (void)graphresult(); break;
        }
    }
}
