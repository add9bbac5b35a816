// The VGA colour model: defaults, entries over registers, 6-bit components shown as 8 bits, and
// the machine told of every change.
#include "platform/headless/headless.h"
#include "platform/library/library.h"
#include "tests/support/screen_test.h"

namespace {

class Palette : public ScreenTest {};

Rgb8 six(int r, int g, int b) { return {scale6to8(std::uint8_t(r)), scale6to8(std::uint8_t(g)), scale6to8(std::uint8_t(b))}; }

TEST_F(Palette, StartsAtTheVgaDefaults) {
    // The 16 EGA colours as mode 12h shows them; 6 is brown (register 20), not dark yellow.
    const Rgb8 want[16] = {six(0, 0, 0),    six(0, 0, 42),   six(0, 42, 0),   six(0, 42, 42),
                           six(42, 0, 0),   six(42, 0, 42),  six(42, 21, 0),  six(42, 42, 42),
                           six(21, 21, 21), six(21, 21, 63), six(21, 63, 21), six(21, 63, 63),
                           six(63, 21, 21), six(63, 21, 63), six(63, 63, 21), six(63, 63, 63)};
    const int attribute[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(shown_colour(i), want[i]) << "index " << i;
        EXPECT_EQ(headless_attribute(i), attribute[i]) << "index " << i;
    }
    // Every register as the machine was told: component = 42 * primary + 21 * secondary bit.
    for (int reg = 0; reg < 64; ++reg) {
        const std::uint8_t* c = headless_register(reg);
        EXPECT_EQ(c[0], 42 * ((reg >> 2) & 1) + 21 * ((reg >> 5) & 1)) << "register " << reg;
        EXPECT_EQ(c[1], 42 * ((reg >> 1) & 1) + 21 * ((reg >> 4) & 1)) << "register " << reg;
        EXPECT_EQ(c[2], 42 * (reg & 1) + 21 * ((reg >> 3) & 1)) << "register " << reg;
    }
}

TEST_F(Palette, SixToEightBits) {
    EXPECT_EQ(scale6to8(0), 0);
    EXPECT_EQ(scale6to8(63), 255);
    setrgbpalette(0, 63, 0, 63);
    EXPECT_EQ(shown_colour(0), (Rgb8{255, 0, 255}));
}

TEST_F(Palette, EntryShowsItsRegisterUntilPointedElsewhere) {
    setrgbpalette(6, 10, 20, 30);
    EXPECT_EQ(shown_colour(6), six(42, 21, 0)) << "entry 6 still names register 20";
    setrgbpalette(20, 1, 2, 3);
    EXPECT_EQ(shown_colour(6), six(1, 2, 3));
    setpalette(6, 6);
    EXPECT_EQ(shown_colour(6), six(10, 20, 30));
    EXPECT_EQ(headless_attribute(6), 6);
    EXPECT_EQ(headless_register(6)[1], 20);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Palette, ComponentsKeepSixBits) {
    setrgbpalette(1, 64 + 5, 255, -1);
    EXPECT_EQ(shown_colour(1), six(5, 63, 63));
}

TEST_F(Palette, PixelIndexIsTakenModulo16) { EXPECT_EQ(shown_colour(16 + 6), shown_colour(6)); }

TEST_F(Palette, BadNumbersAreRefusedAndChangeNothing) {
    const struct {
        int index, reg;
    } bad_entries[] = {{-1, 3}, {16, 3}, {3, -1}, {3, 64}};
    for (const auto& b : bad_entries) {
        setpalette(b.index, b.reg);
        EXPECT_EQ(graphresult(), grError) << b.index << ", " << b.reg;
    }
    for (int bad_reg : {-1, 64, 1000}) {
        setrgbpalette(bad_reg, 1, 1, 1);
        EXPECT_EQ(graphresult(), grError) << bad_reg;
    }
    EXPECT_EQ(shown_colour(3), six(0, 42, 42));
    EXPECT_EQ(headless_attribute(15), 63);
}

TEST_F(Palette, InitgraphRestoresTheDefaults) {
    setpalette(6, 6);
    setrgbpalette(20, 0, 0, 0);
    closegraph();
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(shown_colour(6), six(42, 21, 0));
    EXPECT_EQ(headless_attribute(6), 20);
    EXPECT_EQ(headless_register(20)[0], 42);
}

}  // namespace
