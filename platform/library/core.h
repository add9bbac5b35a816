// What the library's own files share beyond state.h: the one span routine every filled shape goes
// through, and the palette's start-up values.
#pragma once

#include <cstdint>

// One horizontal run y, x0..x1 (either order), clipped to the screen. Coordinates are 64-bit so
// that a shape's arithmetic on any int can be handed over without overflow.
void raster_span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint8_t colour);

// Loads the VGA start-up palette into the state and pushes it to the machine.
void palette_reset();
