// floodfill: bounded by the border colour and the screen edges, 4-connected, through concave
// and nested shapes and across any other colour, its own included; exact on shapes that branch on
// every row and on seeded random screens, checked against a plain reference fill.
#include <cstdio>
#include <random>

#include "platform/library/raster.h"
#include "tests/library/flood_shapes.h"
#include "tests/support/screen_test.h"

namespace flood_shapes {
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
}  // namespace flood_shapes

namespace {

// The reference: a breadth-first walk over a copy of the screen, one pixel at a time.
Picture reference_fill(Picture im, int sx, int sy, int border, int fill) {
    const auto wall = static_cast<std::uint8_t>(border & 15);
    if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight || im.at(sx, sy) == wall) return im;
    std::vector<std::uint8_t> seen(im.px.size(), 0);
    std::vector<int> queue;  // pixel indices; each is queued once
    queue.reserve(im.px.size());
    queue.push_back(sy * kScreenWidth + sx);
    seen[static_cast<std::size_t>(queue.back())] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int at = queue[head], x = at % kScreenWidth, y = at / kScreenWidth;
        im.px[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(fill & 15);
        const int next[4] = {x > 0 ? at - 1 : -1, x < kScreenWidth - 1 ? at + 1 : -1, y > 0 ? at - kScreenWidth : -1,
                             y < kScreenHeight - 1 ? at + kScreenWidth : -1};
        for (const int n : next) {
            if (n < 0 || seen[static_cast<std::size_t>(n)] || im.px[static_cast<std::size_t>(n)] == wall) continue;
            seen[static_cast<std::size_t>(n)] = 1;
            queue.push_back(n);
        }
    }
    return im;
}

int changed(const Picture& a, const Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) n += a.px[i] != b.px[i];
    return n;
}

class Floodfill : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setfillstyle(SOLID_FILL, 4);
    }
    // Draws on both the screen and the expected image.
    void both_rect(int x0, int y0, int x1, int y1, std::uint8_t c) {
        setcolor(c);
        rectangle(x0, y0, x1, y1);
        want.fill(x0, y0, x1, y0, c);
        want.fill(x0, y1, x1, y1, c);
        want.fill(x0, y0, x0, y1, c);
        want.fill(x1, y0, x1, y1, c);
    }
    Picture want;
};

// A rectangle of the border colour, perhaps with lines of other colours inside: the fill paints
// its whole inside, as far as the screen goes, over those lines and nothing beyond the border.
struct RegionCase {
    const char* name;
    int left, top, right, bottom;  // the border; none on the screen when it lies just outside
    void (*inside)();              // drawn inside the border before the fill
    int seed_x, seed_y;
    int fill_left, fill_top, fill_right, fill_bottom;  // what the fill paints
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class Region : public Floodfill, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(Region, FillsItsInsideOnly) {
    const RegionCase& c = GetParam();
    both_rect(c.left, c.top, c.right, c.bottom, 8);
    c.inside();
    floodfill(c.seed_x, c.seed_y, 8);
    want.fill(c.fill_left, c.fill_top, c.fill_right, c.fill_bottom, 4);
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

INSTANTIATE_TEST_SUITE_P(
    Floodfill, Region,
    ::testing::Values(RegionCase{"inside_the_border", 10, 10, 20, 15, [] {}, 12, 12, 11, 11, 19, 14},
                      // Only its left and top sides are on the screen.
                      RegionCase{"to_the_screen_edges", 600, 440, 700, 500, [] {}, 620, 460, 601, 441, 639, 479},
                      RegionCase{"whole_screen", -1, -1, kScreenWidth, kScreenHeight, [] {}, 320, 240, 0, 0, 639, 479},
                      RegionCase{"over_another_colour", 10, 10, 30, 30,
                                 [] {
                                     setcolor(2);
                                     line(11, 20, 29, 20);
                                 },
                                 15, 15, 11, 11, 29, 29},
                      RegionCase{"over_its_own_colour", 10, 10, 50, 50,
                                 [] {
                                     setcolor(4);
                                     line(11, 30, 49, 30);       // a wall across the region
                                     rectangle(20, 35, 30, 45);  // and a box, with colour 0 inside
                                 },
                                 20, 20, 11, 11, 49, 49}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Floodfill, ConcaveShapeReachesEveryPocket) {
    // A comb: teeth hang from the top bar, and the fill climbs every gap from the open row below.
    both_rect(10, 10, 110, 60, 8);
    for (int x = 20; x <= 100; x += 10) {
        setcolor(8);
        line(x, 11, x, 50);
        want.fill(x, 11, x, 50, 8);
    }
    floodfill(15, 55, 8);
    for (int y = 11; y <= 59; ++y)
        for (int x = 11; x <= 109; ++x)
            if (want.at(x, y) != 8) want.at(x, y) = 4;
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Floodfill, FinerCombAcrossTheWholeScreen) {
    // The widest concave shape a row allows: a one-pixel tooth on every other column, open at the
    // bottom, so that every gap is pending at once.
    for (int x = 1; x < kScreenWidth; x += 2) {
        raster_line(x, 0, x, 470, 8);
        want.fill(x, 0, x, 470, 8);
    }
    floodfill(0, 479, 8);
    for (std::uint8_t& p : want.px)
        if (p != 8) p = 4;
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Floodfill, LeavesAHoleInside) {
    both_rect(10, 10, 50, 50, 8);
    both_rect(20, 20, 30, 30, 8);
    putpixel(25, 25, 2);
    want.set(25, 25, 2);
    floodfill(12, 12, 8);
    for (int y = 11; y <= 49; ++y)
        for (int x = 11; x <= 49; ++x)
            if (x < 20 || x > 30 || y < 20 || y > 30) want.at(x, y) = 4;
    expect_screen(want);
}

TEST_F(Floodfill, ADiagonalBorderHoldsIt) {
    // A diamond drawn with diagonal lines only: pixels touch at corners, which is tight enough.
    setcolor(8);
    line(30, 10, 50, 30);
    line(50, 30, 30, 50);
    line(30, 50, 10, 30);
    line(10, 30, 30, 10);
    Picture expected = screen_picture();
    floodfill(30, 30, 8);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (std::abs(x - 30) + std::abs(y - 30) < 20) expected.at(x, y) = 4;
    expect_screen(expected);
}

TEST_F(Floodfill, DoesNothingWhenThereIsNothingToChange) {
    both_rect(10, 10, 20, 20, 8);
    setfillstyle(SOLID_FILL, 0);  // the area is already colour 0
    floodfill(15, 15, 8);
    floodfill(10, 10, 8);  // seed on the border
    floodfill(-1, 15, 8);  // seed off the screen
    floodfill(15, 480, 8);
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Floodfill, FillColourEqualToBorderEnds) {
    both_rect(10, 10, 20, 20, 8);
    setfillstyle(SOLID_FILL, 8);
    floodfill(15, 15, 8);
    want.fill(10, 10, 20, 20, 8);
    expect_screen(want);
}

// An upside-down U and a U: the fill enters one leg and must turn back down (or up) into the
// other, beyond the ends of the run it came from.
struct CapCase {
    const char* name;
    int seed_x, seed_y;
    bool cup;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class CapAndCup : public Floodfill, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CapAndCup, FillsBothLegsAndNothingElse) {
    const CapCase& c = GetParam();
    // A solid block of the border colour with the shape cut out of it in colour 0.
    setfillstyle(SOLID_FILL, 8);
    bar(10, 10, 110, 90);
    want.fill(10, 10, 110, 90, 8);
    const int bar_top = c.cup ? 70 : 11, bar_bottom = c.cup ? 89 : 30;
    const int leg_top = c.cup ? 11 : 31, leg_bottom = c.cup ? 69 : 89;
    const int cut[3][4] = {{11, bar_top, 109, bar_bottom}, {11, leg_top, 40, leg_bottom}, {80, leg_top, 109, leg_bottom}};
    setfillstyle(SOLID_FILL, 0);
    for (const auto& r : cut) bar(r[0], r[1], r[2], r[3]);
    setfillstyle(SOLID_FILL, 4);
    floodfill(c.seed_x, c.seed_y, 8);
    for (const auto& r : cut) want.fill(r[0], r[1], r[2], r[3], 4);
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

INSTANTIATE_TEST_SUITE_P(Floodfill, CapAndCup,
                         ::testing::Values(CapCase{"cap_left_leg", 15, 88, false},
                                           CapCase{"cap_right_leg", 105, 88, false},
                                           CapCase{"cup_left_leg", 15, 12, true},
                                           CapCase{"cup_right_leg", 105, 12, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Shapes that branch on every row: text, noise, dots. Each fill is exact and needs no more than
// the machine gives.
class HardShape : public Floodfill, public ::testing::WithParamInterface<flood_shapes::Shape> {};

TEST_P(HardShape, FillsExactlyTheSeedsRegion) {
    const flood_shapes::Shape& s = GetParam();
    s.draw(s.fill);
    const Picture before = screen_picture();
    ASSERT_NE(before.px[static_cast<std::size_t>(s.seed_y * kScreenWidth + s.seed_x)], flood_shapes::kBorder);
    const Picture expected = reference_fill(before, s.seed_x, s.seed_y, flood_shapes::kBorder, s.fill);
    setfillstyle(SOLID_FILL, s.fill);
    floodfill(s.seed_x, s.seed_y, flood_shapes::kBorder);
    EXPECT_EQ(graphresult(), grOk);
    expect_screen(expected);
    // The shape is a hard one only if most of its screen is the seed's region.
    EXPECT_GT(changed(before, expected), kScreenWidth * kScreenHeight / 3);
}

INSTANTIATE_TEST_SUITE_P(Floodfill, HardShape, ::testing::ValuesIn(flood_shapes::kShapes),
                         [](const auto& p) { return std::string(p.param.name); });

// Random screens of bars, lines, rectangles, dots and text in every colour, with a random border
// colour, fill colour (the border's too) and seed. A mismatch prints its seed and both pictures.
TEST_F(Floodfill, SeededRandomScreensMatchTheReference) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, 639, 479);
        const int border = pick(0, 15);
        for (int n = pick(0, 40); n > 0; --n) {
            const int x0 = pick(-20, 659), y0 = pick(-20, 499), x1 = pick(-20, 659), y1 = pick(-20, 499);
            const int colour = pick(0, 3) == 0 ? border : pick(0, 15);
            setcolor(colour);
            switch (pick(0, 3)) {
            case 0: line(x0, y0, x1, y1); break;
            case 1: rectangle(x0, y0, x1, y1); break;
            case 2: setfillstyle(SOLID_FILL, colour); bar(x0, y0, x0 + pick(0, 60), y0 + pick(0, 60)); break;
            default: outtextxy(x0, y0, "Giornata 1976 MERCOLEDI'"); break;
            }
        }
        const int dots = pick(0, 3) == 0 ? 0 : pick(1, 60);  // per cent of the screen
        for (int i = kScreenWidth * kScreenHeight * dots / 100; i > 0; --i) {
            const std::uint32_t r = rng();  // one draw a dot: there are many
            putpixel(static_cast<int>(r % 640), static_cast<int>(r / 640 % 480), r >> 28 < 5 ? static_cast<int>(r >> 24) : border);
        }
        const int fill = pick(0, 4) == 0 ? border : pick(0, 15);
        const int x = pick(0, 639), y = pick(0, 479);

        const Picture before = screen_picture();
        const Picture expected = reference_fill(before, x, y, border, fill);
        setfillstyle(SOLID_FILL, fill);
        floodfill(x, y, border);
        const std::string diff = differences(expected, screen_picture());
        const int result = graphresult();
        ASSERT_TRUE(diff.empty() && result == grOk)
            << "seed " << seed << ": border " << border << ", fill " << fill << ", from (" << x << ", " << y
            << "), graphresult " << result << "\n" << diff;
    }
}

TEST_F(Floodfill, BeforeInitgraphDoesNothing) {
    closegraph();
    floodfill(1, 1, 8);
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

}  // namespace
