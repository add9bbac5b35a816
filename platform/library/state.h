// The library's current state, shared by its files. Nothing outside platform/library uses it.
#pragma once

#include <cstdint>

struct LibraryState {
    bool open = false;
    std::uint8_t colour = 15;        // lines, rectangles, text, disc outlines
    std::uint8_t fill_pattern = 1;   // EMPTY_FILL or SOLID_FILL
    std::uint8_t fill_colour = 15;
    std::uint8_t font = 0;           // DEFAULT_FONT or TRIPLEX_FONT
    std::uint8_t direction = 0;      // HORIZ_DIR
    std::uint8_t charsize = 1;       // 1..10
    int error = 0;                   // graphresult's code, cleared by reading
    std::uint8_t attribute[16] = {}; // palette entry -> register
    std::uint8_t reg[64][3] = {};    // register -> 6-bit red, green, blue
};

extern LibraryState g_library;

// Records an error for graphresult.
inline void library_fail(int code) { g_library.error = code; }

// Entry of a drawing call: says whether the screen is open, recording grNoInitGraph when it is
// not.
bool library_enter();

// The colour filled shapes use now: the fill colour, or the background for EMPTY_FILL.
std::uint8_t library_fill_colour();
