// World-coordinate plotting: the globals by their bits, each world point by the pixel it lands
// on. A point's pixel is read two ways: f_putpixel on a black screen must set exactly that
// pixel (or none, off the screen), and a line from it to the window's origin must be the line
// drawn from that pixel to (0, 0), which also pins points that lie off the screen.
#include <cstring>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "graphics/fplot.h"
#include "tests/support/screen_test.h"

namespace {

static_assert(FLT_EVAL_METHOD == 0, "the plain-double comparisons need double arithmetic in double");

// Read before any test runs: the globals are constant-initialised, so this sees their start.
const double g_at_start[6] = {lx, ly, ax, ay, xto, yto};

// Copied, not std::bit_cast: the web build's C++ library (emscripten 3.1.6) has none.
std::uint64_t bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

struct Window {
    double kx0, ky0, kx1, ky1;
};

class Plot : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        lx = ly = ax = ay = xto = yto = 0;
    }
};

TEST(PlotStart, AllSixGlobalsStartAtZero) {
    for (double g : g_at_start) EXPECT_EQ(bits(g), bits(0.0));
}

TEST_F(Plot, WindowGlobalsBitForBit) {
    struct Case {
        Window w;
        double lx, ly, ax, ay;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, 1, 1, 0, 0},
        {{-1, -1, 1, 1}, 320, 240, -320, -240},
        {{0, 1, 1, 0}, 640, -480, 0, -480},  // y grows upwards
        {{1, 0, 0, 1}, -640, 480, -640, 0},  // x grows to the left
        {{0, 0, 0.7, 480}, 0x1.c924924924925p+9, 1, 0, 0},
        {{7.7, 0, 8.0, 480}, 0x1.0aaaaaaaaaaadp+11, 1, 0x1.00aaaaaaaaaadp+14, 0},
        // The width 0.9 - 0.2 kept extended: in double both globals come out one bit higher.
        {{0.2, 0, 0.9, 480}, 0x1.c924924924924p+9, 1, 0x1.6db6db6db6db7p+7, 0},
        {{-0.3, 0, 0.4, 480}, 0x1.c924924924924p+9, 1, -0x1.1249249249249p+8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "f_window(" << c.w.kx0 << ", " << c.w.ky0 << ", " << c.w.kx1 << ", "
                                          << c.w.ky1 << ")");
        xto = 1.5, yto = -2.5;
        f_window(c.w.kx0, c.w.ky0, c.w.kx1, c.w.ky1);
        EXPECT_EQ(bits(lx), bits(c.lx));
        EXPECT_EQ(bits(ly), bits(c.ly));
        EXPECT_EQ(bits(ax), bits(c.ax));
        EXPECT_EQ(bits(ay), bits(c.ay));
        EXPECT_EQ(bits(xto), bits(1.5)) << "f_window leaves xto alone";
        EXPECT_EQ(bits(yto), bits(-2.5));
    }
}

TEST_F(Plot, ExtendedScaleDiffersFromADoubleOneHere) {
    volatile double k0 = 0.2, k1 = 0.9;
    volatile double width = k1 - k0;
    volatile double scale = 640 / width;
    f_window(0.2, 0, 0.9, 480);
    EXPECT_EQ(bits(scale), bits(0x1.c924924924925p+9));
    EXPECT_NE(bits(scale), bits(lx));
}

struct PointCase {
    Window w;
    double wx, wy;
    int px, py;  // the pixel as the device takes it: 16-bit, possibly off the screen
};

void expect_lands_on(const PointCase& c) {
    SCOPED_TRACE(::testing::Message() << "window (" << c.w.kx0 << ", " << c.w.ky0 << ", " << c.w.kx1 << ", "
                                      << c.w.ky1 << "), world (" << c.wx << ", " << c.wy << ") -> (" << c.px
                                      << ", " << c.py << ")");
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    f_window(c.w.kx0, c.w.ky0, c.w.kx1, c.w.ky1);
    f_putpixel(c.wx, c.wy, 9);
    const std::vector<Point> set = pixels_not(screen_picture(), 0);
    if (Picture::on(c.px, c.py)) {
        EXPECT_EQ(set, (std::vector<Point>{{c.px, c.py}}));
    } else {
        EXPECT_TRUE(set.empty()) << set.size() << " pixels set, first (" << set[0].x << "," << set[0].y << ")";
    }

    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    setcolor(9);
    line(c.px, c.py, 0, 0);
    const Picture want = screen_picture();
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    f_line(c.wx, c.wy, c.w.kx0, c.w.ky0);
    EXPECT_TRUE(same_picture(want, screen_picture()));
}

TEST_F(Plot, WorldPointsLandOnTheirPixels) {
    const Window identity = {0, 0, 640, 480};
    const PointCase cases[] = {
        {identity, 10.9, 20.2, 10, 20},    // truncation, not rounding
        {identity, 12.9, 0, 12, 0},
        {identity, -0.5, 5, 0, 5},         // toward zero: -0.5 is column 0, not -1
        {identity, -0.7, 5, 0, 5},
        {identity, -1.2, 5, -1, 5},        // off the screen
        {identity, 639.99, 479.99, 639, 479},
        {identity, 640, 480, 640, 480},    // the far corner: one beyond the last pixel
        {{-1, -1, 1, 1}, 0, 0, 320, 240},
        {{-1, -1, 1, 1}, -1, -1, 0, 0},
        {{-1, -1, 1, 1}, 1, 1, 640, 480},
        {{-1, -1, 1, 1}, 0, 0.99, 320, 477},  // world y grows downwards
        {{0, 1, 1, 0}, 0.5, 1, 320, 0},
        {{0, 1, 1, 0}, 0.5, 0.5, 320, 240},
        {{0, 1, 1, 0}, 0.5, 0, 320, 480},
        {{0, 0, 0.7, 480}, 0.7, 0, 639, 0},       // the far edge, one column short
        {{7.7, 0, 8.0, 480}, 7.925, 0, 479, 0},
        {{0.2, 0, 0.9, 480}, 0.375, 0, 159, 0},
    };
    for (const PointCase& c : cases) expect_lands_on(c);
}

TEST_F(Plot, PointsOnAPixelBoundaryWouldMoveInDoublePrecision) {
    struct Case {
        Window w;
        double wx;
        int extended, in_double;
    };
    const Case cases[] = {
        {{0, 0, 0.7, 480}, 0.7, 639, 640},
        {{7.7, 0, 8.0, 480}, 7.925, 479, 480},
        {{0.2, 0, 0.9, 480}, 0.375, 159, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wx);
        // The same steps, each rounded to double.
        volatile double k0 = c.w.kx0, k1 = c.w.kx1, w = c.wx;
        volatile double width = k1 - k0;
        volatile double scale = 640 / width;
        volatile double offset = k0 * scale;
        volatile double product = w * scale;
        volatile double px = product - offset;
        EXPECT_EQ(static_cast<int>(px), c.in_double);

        f_window(c.w.kx0, c.w.ky0, c.w.kx1, c.w.ky1);
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        f_putpixel(c.wx, 0, 9);
        EXPECT_EQ(getpixel(c.extended, 0), 9u);
        EXPECT_EQ(pixels_not(screen_picture(), 0).size(), 1u);
    }
}

TEST_F(Plot, PixelsBeyondSixteenBitsKeepTheirLowSixteenBits) {
    const Window identity = {0, 0, 640, 480};
    const PointCase cases[] = {
        {identity, 32767.5, 7, 32767, 7},
        {identity, 32768, 7, -32768, 7},
        {identity, 40000, 7, -25536, 7},
        {identity, 65636.5, 7, 100, 7},           // 65536 + 100
        {identity, -65531.5, 7, 5, 7},            // -65531 is 5 modulo 65536
        {identity, 0x1p52 + 300, 7, 300, 7},
        {identity, -0x1p52 + 300, 7, 300, 7},
        {identity, 1e30, 7, 0, 7},                // a multiple of 2^16
        {identity, -1e30, 7, 0, 7},
        {identity, 1e300, 1e300, 0, 0},
        {identity, 7, 480 + 65536.0 * 5, 7, 480},
    };
    for (const PointCase& c : cases) expect_lands_on(c);
}

TEST_F(Plot, ProductsPastTwoToTheSixtyThreeKeepTheirLowBitsToo) {
    // Scale and offset set directly: x * (2^23 + 1) for x = +-(2^40 + 1) is a 64-bit integer.
    struct Case {
        double x, offset;
        int column;
    };
    const Case cases[] = {
        {0x1p40 + 1, 0, 1},    // 2^63 + 2^40 + 2^23 + 1
        {0x1p40 + 1, -8, 9},
        {-(0x1p40 + 1), -20, 19},  // -(2^63 + 2^40 + 2^23 - 19): 19 modulo 2^16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        lx = 0x1p23 + 1, ax = c.offset, ly = 1, ay = 0;
        f_putpixel(c.x, 3, 9);
        EXPECT_EQ(pixels_not(screen_picture(), 0), (std::vector<Point>{{c.column, 3}}));
    }
}

TEST_F(Plot, AnOffsetSixtyFiveBinadesBelowTheProductRoundsOnce) {
    // x * lx = (2^63 + 2^52 + 2^11 + 1) * 2^7, exact and odd in its last place (2^7); the offset,
    // 65 binades lower and less than half of that place, leaves it as it is: column 2^7 modulo
    // 2^16. A difference rounded as a tie would come out one place low: column 0.
    struct Case {
        double x, offset;
        int column;
    };
    const Case cases[] = {{0x1p52 + 1, 33, 128}, {0x1p52 + 1, 63.75, 128}, {-(0x1p52 + 1), -33, -128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        lx = 0x1p7 * (0x1p11 + 1), ax = c.offset, ly = 1, ay = 0;
        f_putpixel(c.x, 3, 9);
        const std::vector<Point> want =
            Picture::on(c.column, 3) ? std::vector<Point>{{c.column, 3}} : std::vector<Point>{};
        EXPECT_EQ(pixels_not(screen_picture(), 0), want);
    }
}

TEST_F(Plot, NonFiniteCoordinatesDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double bad[] = {nan, inf, -inf};
    f_window(0, 0, 640, 480);
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    setcolor(9);
    for (double b : bad) {
        f_putpixel(b, 10, 9);
        f_putpixel(10, b, 9);
        f_line(b, 10, 20, 20);
        f_line(10, 10, 20, b);
        f_lineto(b, b);
        f_lineto(30, 30);  // from a non-finite (xto, yto): nothing either
    }
    EXPECT_TRUE(pixels_not(screen_picture(), 0).empty());
    EXPECT_EQ(bits(xto), bits(30.0));

    // A window with a non-finite edge has no scale on that axis.
    f_window(0, 0, inf, 480);
    f_putpixel(10, 10, 9);
    f_window(nan, 0, 640, 480);
    f_putpixel(10, 10, 9);
    EXPECT_TRUE(pixels_not(screen_picture(), 0).empty());
}

TEST_F(Plot, AWindowOfZeroWidthOrHeightDrawsNothing) {
    const Window flat[] = {{3, 0, 3, 480}, {0, 5, 640, 5}, {0, 0, 0, 0}, {1e-300, 0, 1e-300, 1}};
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    setcolor(9);
    for (const Window& w : flat) {
        f_window(w.kx0, w.ky0, w.kx1, w.ky1);
        f_putpixel(3, 5, 9);
        f_putpixel(0, 0, 9);
        f_line(0, 0, 10, 10);
        f_lineto(3, 5);
    }
    EXPECT_TRUE(pixels_not(screen_picture(), 0).empty());
    EXPECT_EQ(bits(xto), bits(3.0)) << "the end point is kept all the same";
    EXPECT_EQ(bits(yto), bits(5.0));

    // A scale too large for a double counts as none.
    f_window(0, 0, 0x1p-1070, 480);
    f_putpixel(0, 0, 9);
    EXPECT_TRUE(pixels_not(screen_picture(), 0).empty());

    // The next proper window draws again, from the kept end point.
    f_window(0, 0, 640, 480);
    f_lineto(3, 9);
    EXPECT_EQ(pixels_not(screen_picture(), 0), (std::vector<Point>{{3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}}));
}

TEST_F(Plot, PutpixelLeavesColourAndEndPointAlone) {
    f_window(0, 0, 640, 480);
    setcolor(13);
    xto = 3.25, yto = -7;
    f_putpixel(10.5, 10.5, 9);
    EXPECT_EQ(getpixel(10, 10), 9u);
    EXPECT_EQ(getcolor(), 13);
    EXPECT_EQ(bits(xto), bits(3.25));
    EXPECT_EQ(bits(yto), bits(-7.0));
}

TEST_F(Plot, LinetoStartsFromTheLastEndPointInWorldCoordinates) {
    struct Case {
        const char* name;
        void (*plot)();
        void (*reference)();
        double xto, yto;
    };
    const Case cases[] = {
        {"before any f_line: from the world origin",
         [] { f_window(-1, -1, 1, 1); f_lineto(1, -1); },
         [] { line(320, 240, 640, 0); }, 1, -1},
        {"polyline",
         [] { f_window(0, 0, 640, 480); f_line(0, 0, 10, 10); f_lineto(20, 0); f_lineto(30, 10); },
         [] { line(0, 0, 10, 10); line(10, 10, 20, 0); line(20, 0, 30, 10); }, 30, 10},
        {"two segments",
         [] { f_window(0, 0, 640, 480); f_line(0, 0, 10, 10); f_lineto(20, 0); },
         [] { line(0, 0, 10, 10); line(10, 10, 20, 0); }, 20, 0},
        {"after a new window: the same world point, mapped anew",
         [] { f_window(0, 0, 640, 480); f_line(0, 0, 0.5, 0.5); f_window(-1, -1, 1, 1); f_lineto(0, 0); },
         [] { line(0, 0, 0, 0); line(480, 360, 320, 240); }, 0, 0},
        {"the end point is the world point given, never its pixel",
         [] { f_window(0, 0, 64, 48); f_line(0.35, 0.35, 1.09, 2.02); f_window(0, 0, 640, 480); f_lineto(100, 100); },
         [] { line(3, 3, 10, 20); line(1, 2, 100, 100); }, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lx = ly = ax = ay = xto = yto = 0;
        setcolor(9);
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        c.reference();
        const Picture want = screen_picture();
        bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        c.plot();
        EXPECT_TRUE(same_picture(want, screen_picture()));
        EXPECT_EQ(bits(xto), bits(c.xto));
        EXPECT_EQ(bits(yto), bits(c.yto));
    }
}

TEST_F(Plot, BeforeAnyWindowEveryPointIsPixelZero) {
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    f_putpixel(123.4, -56, 9);
    f_putpixel(1e300, 7, 9);
    EXPECT_EQ(pixels_not(screen_picture(), 0), (std::vector<Point>{{0, 0}}));
}

}  // namespace
