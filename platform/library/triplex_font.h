// The triplex stroked font as the binary carries it: a table generated at build time by
// tools/hershey from the Hershey Roman Triplex data, for printable ASCII 32..126.
//
// Units are the font's own. A glyph's x runs right from its left bound (0 .. advance); y runs
// down from the cap line, the top of capitals and ascenders, so text's top-left corner is (0, 0)
// of its first glyph. A few glyphs (brackets, the descenders) reach above 0 or below the
// baseline.
#pragma once

#include <cstdint>

constexpr int kTriplexFirst = 32;   // the table's first character, space
constexpr int kTriplexCount = 95;   // through '~'
constexpr std::int8_t kPenUp = -128;  // in x: lift the pen; the next point starts a new stroke

struct StrokeGlyph {
    std::uint8_t advance;   // left bound to right bound
    std::uint16_t first;    // index of its first point in kTriplexPoints
    std::uint16_t count;    // points, pen-ups included
};

struct StrokePoint {
    std::int8_t x, y;
};

// The scale at size n (1..10) is 13n/60 across and 18n/60 down: at size 3 the capitals stand 19
// pixels tall in the 36-pixel weekday bar and "MERCOLEDI'", the longest weekday, spans 124
// pixels, so every weekday name written at (200, 250) stays inside the bar (190, 250)-(330, 285)
// with room to spare. The face is a little condensed, which the bar's width asks for; taller
// still, it turns spindly. Integers only, so both machines choose the same pixels.
constexpr int kTriplexScaleDen = 60;
constexpr int triplex_x_scale(int size) { return 13 * size; }
constexpr int triplex_y_scale(int size) { return 18 * size; }

extern const StrokeGlyph kTriplexGlyphs[kTriplexCount];
extern const StrokePoint kTriplexPoints[];
