// The program's thread computes as the toolkit needs: the x87 at 64-bit precision. Under Wine and
// on Windows a new thread may start at 53 bits, and then the toolkit's last-bit cases fail; the
// second case shows that one of them does, so the first is what makes them pass.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "graphics/fplot.h"

namespace {

std::uint16_t control_word() {
    std::uint16_t c;
    asm volatile("fnstcw %0" : "=m"(c));
    return c;
}

void load_control_word(std::uint16_t c) { asm volatile("fldcw %0" : : "m"(c)); }

// The scale of a window 0.9 - 0.2 wide (graphics.Plot.WindowGlobalsBitForBit): 640 / 0.7 with
// the width kept extended, one bit lower than in double.
std::uint64_t scale_of_a_narrow_window() {
    f_window(0.2, 0, 0.9, 480);
    return std::bit_cast<std::uint64_t>(lx);
}

TEST(ProgramThread, X87HasA64BitSignificandRoundingToNearest) {
    EXPECT_EQ(control_word(), 0x037F);
}

TEST(ProgramThread, ALastBitCaseFailsAt53Bits) {
    EXPECT_EQ(scale_of_a_narrow_window(), std::bit_cast<std::uint64_t>(0x1.c924924924924p+9));
    const std::uint16_t saved = control_word();
    load_control_word(0x027F);  // what a thread Windows starts may have
    const std::uint64_t at_53_bits = scale_of_a_narrow_window();
    load_control_word(saved);
    EXPECT_EQ(at_53_bits, std::bit_cast<std::uint64_t>(0x1.c924924924925p+9));
}

}  // namespace
