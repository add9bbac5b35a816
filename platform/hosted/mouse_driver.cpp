// The emulated mouse driver: one case per int 33h function, each a few lines.
#include "platform/hosted/mouse_driver.h"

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

bool MouseDriver::place(int px, int py) {
    const std::int16_t old_x = x, old_y = y;
    x = clamp16(px, min_x, max_x);
    y = clamp16(py, min_y, max_y);
    return x != old_x || y != old_y;
}

void MouseDriver::moved(bool did) const {
    if (did && cursor_visible()) changed();
}

std::uint16_t MouseDriver::status() const {
    std::uint16_t word = 0;
    for (int b = 0; b < kMouseButtons; ++b)
        if (button[b].down) word |= static_cast<std::uint16_t>(1u << b);
    return word;
}

void MouseDriver::motion(int px, int py) { moved(place(px, py)); }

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
    max_x = kScreenWidth - 1;
    min_y = 0;
    max_y = kScreenHeight - 1;
    x = kScreenWidth / 2;
    y = kScreenHeight / 2;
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
    case 0x21:  // software reset: the same, no hardware to reset here
        reset(reg);
        break;
    case 0x01:  // show cursor
        show();
        break;
    case 0x02:  // hide cursor
        hide();
        break;
    case 0x03:  // position and button status
        read_position(reg);
        break;
    case 0x04:  // set cursor position
        set_position(reg);
        break;
    case 0x05:  // button press data
    case 0x06:  // button release data
        button_data(reg, reg.r_ax == 0x05);
        break;
    case 0x07:  // horizontal range
    case 0x08:  // vertical range
        set_range(reg, reg.r_ax == 0x07);
        break;
    default:  // not a function of this driver: registers stay as loaded
        break;
    }
}

void MouseDriver::reset(REGPACK& reg) {
    defaults();
    reg.r_ax = 0xFFFF;
    reg.r_bx = 3;
}

// The counter never goes above 0.
void MouseDriver::show() {
    if (shown < 0 && ++shown == 0) changed();
}

// Nests without bound (stops at the most negative int).
void MouseDriver::hide() {
    if (shown == 0) changed();
    if (shown > INT16_MIN) --shown;
}

void MouseDriver::read_position(REGPACK& reg) const {
    reg.r_bx = status();
    reg.r_cx = as_reg(x);
    reg.r_dx = as_reg(y);
}

// The host pointer follows, kept on the screen even when the ranges reach past it.
void MouseDriver::set_position(REGPACK& reg) {
    const bool did = place(as_int(reg.r_cx), as_int(reg.r_dx));
    if (hooks.warp) hooks.warp(clamp16(x, 0, kScreenWidth - 1), clamp16(y, 0, kScreenHeight - 1));
    moved(did);
}

// Reading a button's count clears it.
void MouseDriver::button_data(REGPACK& reg, bool press) {
    const std::uint16_t b = reg.r_bx;
    reg.r_ax = status();
    if (b >= kMouseButtons) {  // no such button: never pressed, nowhere
        reg.r_bx = reg.r_cx = reg.r_dx = 0;
        return;
    }
    Button& k = button[b];
    std::uint16_t& count = press ? k.presses : k.releases;
    reg.r_bx = count;
    reg.r_cx = as_reg(press ? k.press_x : k.release_x);
    reg.r_dx = as_reg(press ? k.press_y : k.release_y);
    count = 0;
}

// A range given the wrong way round is swapped, as drivers do; the cursor is brought into it.
void MouseDriver::set_range(REGPACK& reg, bool horizontal) {
    const std::int16_t a = as_int(reg.r_cx), b = as_int(reg.r_dx);
    (horizontal ? min_x : min_y) = a < b ? a : b;
    (horizontal ? max_x : max_y) = a < b ? b : a;
    moved(place(x, y));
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
