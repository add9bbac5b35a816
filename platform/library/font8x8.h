// The 8 x 8 bitmap font: our own, for printable ASCII 32..126, in the manner of a PC's ROM font.
// Capitals and digits fill the upper seven rows; the eighth is for descenders.
#pragma once

#include <cstdint>

struct Glyph8 {
    std::uint8_t row[8];  // top row first; bit 7 is the leftmost column
};

constexpr int kFont8x8First = 32;
constexpr int kFont8x8Count = 95;

extern const Glyph8 kFont8x8[kFont8x8Count];
