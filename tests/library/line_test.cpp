// Lines against a pixel-by-pixel model (in the manner of Plan 9's drawtest): the model walks
// every step of the unclipped line and keeps what lands on the screen; the library clips first.
// Seeded, and on a mismatch it prints the seed, the line and a picture of the difference.
#include <cstdlib>
#include <random>

#include "platform/library/raster.h"
#include "tests/support/screen_test.h"

namespace {

// The line's definition, step by step: major axis walked from its smaller end, minor coordinate
// rounded to nearest with ties away from the start.
void model_line(Picture& im, long long x0, long long y0, long long x1, long long y1, std::uint8_t c) {
    const bool x_major = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    if ((x_major && x1 < x0) || (!x_major && y1 < y0)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const long long u0 = x_major ? x0 : y0, v0 = x_major ? y0 : x0;
    const long long D = x_major ? x1 - x0 : y1 - y0, dv = x_major ? y1 - y0 : x1 - x0;
    const long long d = std::llabs(dv), s = dv < 0 ? -1 : 1;
    for (long long t = 0; t <= D; ++t) {
        const long long v = v0 + s * (D == 0 ? 0 : (2 * t * d + D) / (2 * D));
        const long long u = u0 + t;
        const long long x = x_major ? u : v, y = x_major ? v : u;
        if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) im.set(int(x), int(y), c);
    }
}

class Lines : public ScreenTest {};

struct Range {
    const char* name;
    int lo, hi;
};

TEST_F(Lines, MatchTheModelAndTheirReverse) {
    const unsigned seed = 20261222u;
    std::mt19937 rng(seed);
    // On the screen, around it, and across the whole 16-bit range (the model then walks up to
    // 65536 steps, which is why there are fewer of those).
    const Range ranges[] = {{"screen", -2, 642}, {"margin", -700, 1400}, {"int16", -32768, 32767}};
    const int counts[] = {3000, 2000, 300};
    for (int r = 0; r < 3; ++r) {
        std::uniform_int_distribution<int> coord(ranges[r].lo, ranges[r].hi);
        for (int i = 0; i < counts[r]; ++i) {
            const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
            Picture want;
            model_line(want, x0, y0, x1, y1, 9);
            for (int reversed = 0; reversed < 2; ++reversed) {
                raster_fill(0, 0, 639, 479, 0);
                if (reversed)
                    raster_line(x1, y1, x0, y0, 9);
                else
                    raster_line(x0, y0, x1, y1, 9);
                const std::string diff = differences(want, screen_picture());
                ASSERT_EQ(diff, "") << "seed " << seed << ", " << ranges[r].name << " case " << i << ": line(" << x0
                                    << ", " << y0 << ", " << x1 << ", " << y1 << ")" << (reversed ? " reversed" : "");
            }
        }
    }
}

// A line through the screen from ends far apart on the int range picks the same pixels as the
// model, which walks from where the line enters: clipping moved nothing.
TEST_F(Lines, FarEndsChooseTheSamePixelsAsTheirVisiblePart) {
    const long long D = 1000000000LL;  // the line (-5e8, -1.5e8) .. (5e8, 1.5e8 + 7)
    const long long x0 = -D / 2, y0 = -150000000, x1 = D / 2, y1 = 150000007;
    raster_line(int(x0), int(y0), int(x1), int(y1), 5);
    const Picture got = screen_picture();
    int drawn = 0;
    for (long long x = 0; x < kScreenWidth; ++x) {
        const long long t = x - x0, d = y1 - y0;
        const long long y = y0 + (2 * t * d + D) / (2 * D);
        if (y >= 0 && y < kScreenHeight) {
            EXPECT_EQ(got.at(int(x), int(y)), 5) << "x " << x;
            ++drawn;
        }
    }
    int set = 0;
    for (std::uint8_t p : got.px) set += p != 0;
    EXPECT_EQ(set, drawn);
    EXPECT_GT(drawn, 0);
}

}  // namespace
