// The hosted machines' screen: 640 x 480 bytes of colour indices behind screen.h's drawing calls,
// the flood fill's mark map behind marks.h's, and the PNG writer that saves the screen as shown
// through the palette.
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
bool framebuffer_changed();
bool framebuffer_take_changed();
void framebuffer_mark_changed();  // for the machine's palette calls
// Called, on the drawing thread, at the first change after each take (the desktop machine's
// presenter is woken so); set before the drawing thread starts drawing.
void framebuffer_watch(void (*first_change)());

// Saves the screen as it looks now (each index through shown_colour) as an 8-bit RGB PNG.
// Returns false, with the reason on stderr, when the file cannot be written.
bool write_png(const char* path);

// Any 8-bit RGB (alpha false) or RGBA image, rows top to bottom, as a PNG; false, with the
// reason on stderr, when it cannot be written.
bool write_png_image(const char* path, int width, int height, bool alpha, const std::uint8_t* bytes);
