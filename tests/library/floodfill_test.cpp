// floodfill: bounded by the border colour and the screen edges, 4-connected, through concave
// and nested shapes, always ending, and reporting when its fixed work area runs out.
#include "platform/library/raster.h"
#include "tests/library/screen.h"

namespace {

class Floodfill : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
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
    Image want;
};

TEST_F(Floodfill, FillsInsideTheBorderOnly) {
    both_rect(10, 10, 20, 15, 8);
    floodfill(12, 12, 8);
    want.fill(11, 11, 19, 14, 4);
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Floodfill, CrossesOtherColoursButNotTheBorder) {
    both_rect(10, 10, 30, 30, 8);
    setcolor(2);
    line(11, 20, 29, 20);  // not the border colour: filled over
    floodfill(15, 15, 8);
    want.fill(11, 11, 29, 29, 4);
    expect_screen(want);
}

TEST_F(Floodfill, StopsAtTheScreenEdges) {
    both_rect(600, 440, 700, 500, 8);  // only its left and top sides are on the screen
    floodfill(620, 460, 8);
    want.fill(601, 441, 639, 479, 4);
    expect_screen(want);
}

TEST_F(Floodfill, WholeScreenOfASimpleRegion) {
    floodfill(320, 240, 8);
    want.fill(0, 0, 639, 479, 4);
    expect_screen(want);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Floodfill, ConcaveShapeReachesEveryPocket) {
    // A comb: teeth hang from the top bar, the fill enters from below and climbs each gap,
    // so it has to come back down and along the row behind it.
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

TEST_F(Floodfill, FinerCombAcrossTheWholeScreenFits) {
    // The widest concave shape a row allows: a one-pixel tooth on every other column, open at the
    // bottom. Each gap stays pending at once; the work area must hold them all.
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
    const Image before = screen_image();
    floodfill(30, 30, 8);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = std::abs(x - 30) + std::abs(y - 30) < 20;
            const std::uint8_t expected = inside ? 4 : before.px[y * kScreenWidth + x];
            ASSERT_EQ(screen_at(x, y), expected) << x << ", " << y;
        }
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

TEST_F(Floodfill, RunningOutStopsAndIsReported) {
    // A ladder: every other row has a border pixel on every odd column, so each open row
    // leaves a pending segment per rung gap behind it, hundreds per row.
    for (int y = 1; y < kScreenHeight; y += 2)
        for (int x = 1; x < kScreenWidth; x += 2) raster_pixel(x, y, 8);
    floodfill(0, 0, 8);
    EXPECT_EQ(graphresult(), grNoFloodMem);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Floodfill, BeforeInitgraphDoesNothing) {
    closegraph();
    floodfill(1, 1, 8);
    EXPECT_EQ(graphresult(), grNoInitGraph);
}

}  // namespace
