// The emulated mouse driver: one case per int 33h function, each a few lines.
#include "platform/driver/mouse_driver.h"

namespace {

std::int16_t clamp16(int v, int lo, int hi) { return static_cast<std::int16_t>(v < lo ? lo : v > hi ? hi : v); }

// Registers carry the program's ints as the same 16 bits.
std::int16_t as_int(std::uint16_t r) { return static_cast<std::int16_t>(r); }
std::uint16_t as_reg(int v) { return static_cast<std::uint16_t>(v); }

// Counts stop at the largest positive int so "count > 0" stays true however long nobody asks.
void bump(std::uint16_t& count) {
    if (count < 0x7FFF) ++count;
}

}  // namespace

void MouseDriver::changed() const {
    if (hooks.cursor_changed) hooks.cursor_changed();
}

void MouseDriver::clamp_position() {
    x = clamp16(x, min_x, max_x);
    y = clamp16(y, min_y, max_y);
}

std::uint16_t MouseDriver::status() const {
    std::uint16_t word = 0;
    for (int b = 0; b < kMouseButtons; ++b)
        if (button[b].down) word |= static_cast<std::uint16_t>(1u << b);
    return word;
}

void MouseDriver::motion(int px, int py) {
    const std::int16_t old_x = x, old_y = y;
    x = clamp16(px, min_x, max_x);
    y = clamp16(py, min_y, max_y);
    if ((x != old_x || y != old_y) && cursor_visible()) changed();
}

void MouseDriver::button_down(int b) {
    if (b < 0 || b >= kMouseButtons || button[b].down) return;
    Button& k = button[b];
    k.down = true;
    bump(k.presses);
    k.press_x = x;
    k.press_y = y;
}

void MouseDriver::button_up(int b) {
    if (b < 0 || b >= kMouseButtons || !button[b].down) return;
    Button& k = button[b];
    k.down = false;
    bump(k.releases);
    k.release_x = x;
    k.release_y = y;
}

// What 00h and 21h both restore. The buttons stay as the hand holds them.
void MouseDriver::defaults() {
    const bool was_visible = cursor_visible();
    shown = -1;
    min_x = 0;
    max_x = 639;
    min_y = 0;
    max_y = 479;
    x = 320;
    y = 240;
    for (Button& k : button) {
        k.presses = k.releases = 0;
        k.press_x = k.press_y = k.release_x = k.release_y = 0;
    }
    if (hooks.warp) hooks.warp(x, y);
    if (was_visible) changed();
}

void MouseDriver::power_on() {
    for (Button& k : button) k.down = false;
    defaults();
}

void MouseDriver::serve(REGPACK& reg) {
    if (!installed) return;
    switch (reg.r_ax) {
    case 0x00:  // reset driver and read status
    case 0x21:  // software reset: the same defaults, no hardware to reset here
        defaults();
        reg.r_ax = 0xFFFF;
        reg.r_bx = 3;
        break;
    case 0x01:  // show cursor: the counter never goes above 0
        if (shown < 0 && ++shown == 0) changed();
        break;
    case 0x02:  // hide cursor: nests without bound (stops at the most negative int)
        if (shown == 0) changed();
        if (shown > INT16_MIN) --shown;
        break;
    case 0x03:  // position and button status
        reg.r_bx = status();
        reg.r_cx = as_reg(x);
        reg.r_dx = as_reg(y);
        break;
    case 0x04: {  // set cursor position
        const std::int16_t old_x = x, old_y = y;
        x = as_int(reg.r_cx);
        y = as_int(reg.r_dx);
        clamp_position();
        if (hooks.warp) hooks.warp(clamp16(x, 0, 639), clamp16(y, 0, 479));
        if ((x != old_x || y != old_y) && cursor_visible()) changed();
        break;
    }
    case 0x05:    // button press data
    case 0x06: {  // button release data
        const bool press = reg.r_ax == 0x05;
        const std::uint16_t b = reg.r_bx;
        reg.r_ax = status();
        if (b >= kMouseButtons) {  // no such button: never pressed, nowhere
            reg.r_bx = reg.r_cx = reg.r_dx = 0;
            break;
        }
        Button& k = button[b];
        std::uint16_t& count = press ? k.presses : k.releases;
        reg.r_bx = count;
        reg.r_cx = as_reg(press ? k.press_x : k.release_x);
        reg.r_dx = as_reg(press ? k.press_y : k.release_y);
        count = 0;
        break;
    }
    case 0x07:    // horizontal range
    case 0x08: {  // vertical range
        std::int16_t lo = as_int(reg.r_cx), hi = as_int(reg.r_dx);
        if (lo > hi) {  // given the wrong way round: drivers swap them
            const std::int16_t t = lo;
            lo = hi;
            hi = t;
        }
        (reg.r_ax == 0x07 ? min_x : min_y) = lo;
        (reg.r_ax == 0x07 ? max_x : max_y) = hi;
        const std::int16_t old_x = x, old_y = y;
        clamp_position();
        if ((x != old_x || y != old_y) && cursor_visible()) changed();
        break;
    }
    default:  // not a function of this driver: registers stay as loaded
        break;
    }
}

MouseDriver& mouse_driver() {
    static MouseDriver driver;
    return driver;
}

// Our own arrow: white body, black outline, the tip at (0, 0).
const char* const kCursorBitmap[kCursorHeight] = {
    "X          ",
    "XX         ",
    "X.X        ",
    "X..X       ",
    "X...X      ",
    "X....X     ",
    "X.....X    ",
    "X......X   ",
    "X.......X  ",
    "X........X ",
    "X.....XXXXX",
    "X..X..X    ",
    "X.X X..X   ",
    "XX  X..X   ",
    "X    X..X  ",
    "     X..X  ",
    "      X..X ",
    "      X..X ",
    "       XX  ",
};
