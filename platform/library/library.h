// What the library offers machines and tests beyond the program's own header: the palette model
// as it stands, so a presenter or a test can tell what colour a pixel shows.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

struct Rgb8 {
    std::uint8_t r, g, b;
    bool operator==(const Rgb8&) const = default;
};

// A 6-bit component as 8 bits: 0 -> 0, 63 -> 255.
constexpr std::uint8_t scale6to8(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

// The colour (8 bits a component) that a pixel of this index (0..15) shows now.
Rgb8 shown_colour(int index);

// Whether initgraph has opened the screen and closegraph has not closed it since.
bool graphics_open();
