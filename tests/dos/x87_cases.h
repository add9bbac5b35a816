// The cases of world plotting and rotation whose last bit needs the x87's 64-bit significand:
// computed by the same code on both machines, the desktop writing its results (X87.EXP, one
// 64-bit word each, for a 64-bit and for a 53-bit significand) for the DOS test to compare.
#pragma once

#include <cstdint>

struct X87Case {
    const char* name;
    enum Kind { kDouble, kFloat, kColumn } kind;
    std::uint64_t bits;  // the double's or float's bits, or the pixel column
};

constexpr int kX87Cases = 24;

// Fills out[0..kX87Cases-1]; needs the graphics screen open (the plotted cases draw on it).
void x87_cases(X87Case* out);
