// The colour model of the VGA: 16 attribute entries, each naming one of 64 DAC registers of
// 6-bit red, green and blue.
#include "platform/library/core.h"
#include "platform/library/library.h"
#include "platform/library/screen.h"
#include "platform/library/state.h"

namespace {

// Mode 12h starts with the attribute controller mapping 0..5 to themselves, 6 to 20 (brown
// rather than dark yellow), 7 to 7 and 8..15 to 56..63, so that the 16 colours match the EGA's.
constexpr std::uint8_t kDefaultAttribute[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The BIOS loads the first 64 DAC registers with the EGA's 64-colour set: register i is read as
// the EGA bits rgbRGB (bit 5 down to bit 0), where the capital bits are the primary colours at
// two thirds and the small ones the secondary at one third of full scale. In 6-bit terms a
// component is 42 * primary + 21 * secondary, so 0, 21, 42 or 63.
constexpr std::uint8_t default_component(int reg, int primary_bit) {
    return static_cast<std::uint8_t>(42 * ((reg >> primary_bit) & 1) + 21 * ((reg >> (primary_bit + 3)) & 1));
}

void push_attribute(int index) { screen_attribute(index, g_library.attribute[index]); }

void push_register(int reg) {
    const std::uint8_t* c = g_library.reg[reg];
    screen_register(reg, c[0], c[1], c[2]);
}

}  // namespace

void palette_reset() {
    for (int reg = 0; reg < 64; ++reg) {
        g_library.reg[reg][0] = default_component(reg, 2);  // red: R is bit 2, r bit 5
        g_library.reg[reg][1] = default_component(reg, 1);  // green: G bit 1, g bit 4
        g_library.reg[reg][2] = default_component(reg, 0);  // blue: B bit 0, b bit 3
        push_register(reg);
    }
    for (int index = 0; index < 16; ++index) {
        g_library.attribute[index] = kDefaultAttribute[index];
        push_attribute(index);
    }
}

void setpalette(int index, int reg) {
    if (!library_enter()) return;
    if (index < 0 || index > 15 || reg < 0 || reg > 63) {
        library_fail(grError);
        return;
    }
    g_library.attribute[index] = static_cast<std::uint8_t>(reg);
    push_attribute(index);
}

void setrgbpalette(int reg, int red, int green, int blue) {
    if (!library_enter()) return;
    if (reg < 0 || reg > 63) {
        library_fail(grError);
        return;
    }
    // The DAC keeps 6 bits of each component and ignores the rest.
    g_library.reg[reg][0] = static_cast<std::uint8_t>(red & 63);
    g_library.reg[reg][1] = static_cast<std::uint8_t>(green & 63);
    g_library.reg[reg][2] = static_cast<std::uint8_t>(blue & 63);
    push_register(reg);
}

Rgb8 shown_colour(int index) {
    const std::uint8_t* c = g_library.reg[g_library.attribute[index & 15] & 63];
    return {scale6to8(c[0]), scale6to8(c[1]), scale6to8(c[2])};
}
