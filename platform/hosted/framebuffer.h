// The hosted machines' screen: 640 x 480 bytes of colour indices and the palette hardware behind
// screen.h (opening and closing go to the machine, machine.h), the flood fill's mark map behind
// marks.h, and the PNG writer that saves the screen as shown through the palette.
#pragma once

#include <cstdint>

#include "platform/library/screen.h"

// Row-major, kScreenWidth bytes a row. Only for the thread that draws (the headless machine's
// tests, tools): another thread reads through framebuffer_read.
const std::uint8_t* framebuffer_pixels();

// Pixels x0..x1 of row y into out, from any thread while the program draws; it may wait for a
// large fill to end (a few microseconds for the whole screen).
void framebuffer_read(int y, int x0, int x1, std::uint8_t* out);

// Whether pixels or palette changed since the presenter last took the flag; taking it clears it.
// The first change after each take calls machine_screen_changed on the drawing thread.
bool framebuffer_changed();
bool framebuffer_take_changed();

// The palette hardware as the program last loaded it, from any thread: the register (0..63) that
// attribute entry index (0..15) shows, and a register's 6-bit red, green and blue.
struct Rgb6 {
    std::uint8_t r, g, b;
};
int framebuffer_attribute(int index);
Rgb6 framebuffer_register(int reg);

// Saves the screen as it looks now (each index through shown_colour) as an 8-bit RGB PNG.
// Returns false, with the reason on stderr, when the file cannot be written.
bool write_png(const char* path);

// Any 8-bit RGB (alpha false) or RGBA image, rows top to bottom, as a PNG; false, with the
// reason on stderr, when it cannot be written.
bool write_png_image(const char* path, int width, int height, bool alpha, const std::uint8_t* bytes);
