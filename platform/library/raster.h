// The shared rasteriser's entry points inside the library: the text code draws through these,
// and so do the public primitives. Each clips to the screen itself; any int is safe.
#pragma once

#include <cstdint>

// A line with both end points, symmetric in its ends; pixels chosen on the original end points,
// so clipping never moves them.
void raster_line(int x0, int y0, int x1, int y1, std::uint8_t colour);

// A filled rectangle, both corners included, corners in any order.
void raster_fill(int x0, int y0, int x1, int y1, std::uint8_t colour);

// One pixel, dropped when off the screen.
void raster_pixel(int x, int y, std::uint8_t colour);
