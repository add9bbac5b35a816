// What the library's own files share beyond state.h: the one span routine every filled shape goes
// through, the entry check of the public calls, and the palette's start-up values.
#pragma once

#include <cstdint>

// One horizontal run y, x0..x1 (either order), clipped to the screen. Coordinates are 64-bit so
// that a shape's arithmetic on any int can be handed over without overflow.
void raster_span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint8_t colour);

// Entry of a drawing call: says whether the screen is open,
// recording grNoInitGraph when it is not.
bool library_enter();

// The colour filled shapes use now: the fill colour, or the background for EMPTY_FILL.
std::uint8_t library_fill_colour();

// Loads the VGA start-up palette into the state and pushes it to the machine.
void palette_reset();
