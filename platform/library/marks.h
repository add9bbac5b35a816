// The mark map: one bit for each screen pixel, which the flood fill sets on every pixel it fills,
// so that it can cross pixels of any colour, its own included, and still tell where it has been.
// The bits are 38,400 bytes that the machine finds, as it finds the screen: plain memory on a
// hosted machine, a segment above the program on DOS. Exactly one machine is linked.
//
// Callers must do clipping, as for the screen: 0 <= x < kScreenWidth, 0 <= y < kScreenHeight,
// x0 <= x1, 0 <= column < kScreenWidth / 8; and they call marks_span and marks_byte only after
// marks_clear has answered true.
#pragma once

#include <cstdint>

#include "platform/library/screen.h"

constexpr long kMarkBytes = static_cast<long>(kScreenWidth) * kScreenHeight / 8;

// Clears every mark. False when the machine cannot give the memory.
bool marks_clear();
void marks_span(int y, int x0, int x1);  // marks x0..x1 inclusive of row y
// The marks of pixels 8 * column .. 8 * column + 7 of row y, the leftmost in the high bit, so a
// scan can pass eight at a time.
std::uint8_t marks_byte(int column, int y);
