// The three palettes and the pairs that do nothing, read back as the colour each index shows.
#include <array>

#include "graphics/grafica.h"
#include "platform/library/library.h"
#include "tests/support/screen_test.h"

namespace {

using Rgb6 = std::array<int, 3>;
using Shown = std::array<Rgb8, 16>;

Shown shown_now() {
    Shown s;
    for (int j = 0; j < 16; ++j) s[j] = shown_colour(j);
    return s;
}

Rgb8 as8(const Rgb6& c) {
    return {scale6to8(static_cast<std::uint8_t>(c[0])), scale6to8(static_cast<std::uint8_t>(c[1])),
            scale6to8(static_cast<std::uint8_t>(c[2]))};
}

// Points every index at a register far from its own and loads those registers with a colour
// no palette uses, so a palette that forgets to load or to map an index shows it.
void scramble() {
    for (int j = 0; j < 16; ++j) {
        setrgbpalette(63 - j, 1, 2, 3);
        setpalette(j, 63 - j);
    }
}

using Palette = ScreenTest;

TEST_F(Palette, FixedPaletteLoadsAndMapsAllSixteen) {
    const Rgb6 fixed[16] = {{0, 0, 0},   {20, 20, 20}, {30, 30, 30}, {42, 42, 42}, {63, 63, 63}, {40, 0, 0},
                            {63, 0, 0},  {0, 40, 0},   {0, 63, 0},   {0, 0, 40},   {0, 0, 63},   {40, 40, 0},
                            {63, 63, 0}, {40, 0, 40},  {63, 0, 63},  {48, 48, 48}};
    scramble();
    grafica_palette(0, 0);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(shown_colour(j), as8(fixed[j])) << "index " << j;
    EXPECT_EQ(shown_colour(15), (Rgb8{0xc3, 0xc3, 0xc3}));  // silver grey, not white
}

TEST_F(Palette, GreyRampRunsFromNearBlackToWhite) {
    scramble();
    grafica_palette(0, 4);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(shown_colour(j), as8({4 * j + 3, 4 * j + 3, 4 * j + 3})) << "index " << j;
    EXPECT_EQ(shown_colour(0), as8({3, 3, 3}));
    EXPECT_EQ(shown_colour(15), as8({63, 63, 63}));
}

TEST_F(Palette, RedToGreenRampLeavesIndexZeroAlone) {
    struct Case {
        const char* before;
        void (*load)();
        Rgb6 zero;
    };
    const Case cases[] = {
        {"after the fixed palette", [] { grafica_palette(0, 0); }, {0, 0, 0}},
        {"after the grey ramp", [] { grafica_palette(0, 4); }, {3, 3, 3}},
        // index 0 pointed at another register: neither reloaded nor mapped back
        {"with index 0 on register 40", [] { setrgbpalette(40, 10, 20, 30); setpalette(0, 40); }, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        scramble();
        c.load();
        grafica_palette(6, 8);
        EXPECT_EQ(shown_colour(0), as8(c.zero));
        for (int j = 1; j < 16; ++j) EXPECT_EQ(shown_colour(j), as8({63 - 4 * j, 4 * j + 3, 0})) << "index " << j;
        EXPECT_EQ(shown_colour(1), as8({59, 7, 0}));
        EXPECT_EQ(shown_colour(15), as8({3, 63, 0}));
    }
}

TEST_F(Palette, AnyOtherPairChangesNothing) {
    const std::int16_t pairs[][2] = {{4, 0}, {0, 8}, {6, 4}, {8, 6}, {0, 6}, {6, 0}, {4, 4}, {8, 8},
                                     {1, 0}, {0, 1}, {-1, 0}, {0, -4}, {256, 4}, {6, 264}, {32767, -32768}};
    grafica_palette(0, 4);
    scramble();  // a state no palette makes, so any change shows
    setrgbpalette(0, 5, 6, 7);
    const Shown before = shown_now();
    for (const auto& pair : pairs) {
        grafica_palette(pair[0], pair[1]);
        EXPECT_EQ(shown_now(), before) << "pair (" << pair[0] << ", " << pair[1] << ")";
    }
}

}  // namespace
