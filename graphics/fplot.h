// World-coordinate plotting: one mapping of a rectangle of the caller's units onto the whole
// 640 x 480 screen, and points, lines and polylines drawn through it.
#pragma once

#include <cstdint>

// Pixels per world unit, the offsets in pixels, and the world end point of the last line.
extern double lx, ly, ax, ay, xto, yto;

// World (kx0, ky0) maps to pixel (0, 0) and (kx1, ky1) to (640, 480). Leaves xto, yto alone.
void f_window(double kx0, double ky0, double kx1, double ky1);

// The pixel of (kx0, ky0) in colour color; the drawing colour is neither used nor changed.
void f_putpixel(double kx0, double ky0, std::int16_t color);

// A line in the drawing colour; then (xto, yto) = (kx1, ky1).
void f_line(double kx0, double ky0, double kx1, double ky1);

// A line from (xto, yto) to (kx0, ky0); then (xto, yto) = (kx0, ky0).
void f_lineto(double kx0, double ky0);
