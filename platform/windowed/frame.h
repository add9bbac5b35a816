// The frame: the framebuffer through the palette, scaled by the viewport's whole number and
// letterboxed into the machine's 32-bit pixels, with the driver's arrow on top (never in the
// framebuffer, so what the program drew stays what a test reads). It reads only the framebuffer
// and the palette hardware (framebuffer.h), so a test composes into plain memory. One thread.
#pragma once

#include <cstdint>

#include "platform/windowed/viewport.h"
#include "platform/windowed/windowed.h"

// The driver's arrow as a frame shows it.
struct Cursor {
    bool shown = false;
    int x = 0, y = 0;  // the hot spot, screen pixels
    bool operator==(const Cursor&) const = default;
};

class Frame {
public:
    // Composes into target through view. A whole frame reads the palette afresh and writes every
    // pixel of the target, the letterbox black; out[0] is the whole target. Otherwise only the
    // screen rectangles the arrow left (where the last frame showed it) and entered (now) are
    // written, and out[] holds them in the target's pixels, clipped to it. Returns how many
    // rectangles are in out (0..2).
    int compose(const FrameTarget& target, const Viewport& view, bool whole, const Cursor& now, FrameRect out[2]);

    // The arrow as the last frame showed it.
    const Cursor& shown() const { return shown_; }

private:
    void paint(const FrameTarget& t, const Viewport& v, int x, int y, int w, int h) const;

    Cursor shown_;
    std::uint32_t colour_[16] = {};  // each index as the target's pixel
};
