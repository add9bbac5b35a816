// The screen interface: the little each machine provides so that the shared library can draw.
// The library decides every pixel; a machine only stores them. Exactly one machine is linked.
//
// Callers must do clipping: every coordinate handed to these functions lies on the screen
// (0 <= x < kScreenWidth, 0 <= y < kScreenHeight, x0 <= x1, y0 <= y1) and every colour is 0..15.
#pragma once

#include <cstdint>

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Opens the display. On failure returns false and points *why at a NUL-terminated reason that
// stays valid until the next call (the machine's own words, e.g. SDL's error text).
bool screen_open(const char** why);
void screen_close();

void screen_clear(std::uint8_t colour);
void screen_span(int y, int x0, int x1, std::uint8_t colour);  // x0..x1 inclusive
// Rows y0..y1 of x0..x1, both inclusive (y0 <= y1): what one screen_span a row would leave,
// in one call, so that a machine pays its per-call work once for the whole rectangle.
void screen_fill(int x0, int y0, int x1, int y1, std::uint8_t colour);
void screen_put(int x, int y, std::uint8_t colour);
std::uint8_t screen_get(int x, int y);

// The palette hardware: attribute entry index (0..15) shows register reg (0..63); register
// reg (0..63) holds red, green, blue of 6 bits each.
void screen_attribute(int index, int reg);
void screen_register(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
