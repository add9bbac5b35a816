// Angles, distance and rotation, every result compared by its bits.
#include <gtest/gtest.h>

#include <cstring>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphics/geometria.h"

namespace {

static_assert(FLT_EVAL_METHOD == 0, "the plain-float comparison needs float arithmetic in float");

// Copied, not std::bit_cast: the web build's C++ library (emscripten 3.1.6) has none.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(Angles, ConversionsBitForBit) {
    struct Case {
        float (*f)(float);
        const char* name;
        float in, out;
    };
    const Case cases[] = {
        {grad_rad, "grad_rad", 180, 3.1415927f},  // the float nearest pi
        {grad_rad, "grad_rad", 90, 1.5707964f},
        {grad_rad, "grad_rad", 1, 0.017453292f},
        {grad_rad, "grad_rad", -180, -3.1415927f},
        {grad_rad, "grad_rad", 0, 0},
        {rad_grad, "rad_grad", 1, 57.29578f},
        {rad_grad, "rad_grad", 0, 0},
        {rad_grad, "rad_grad", 3.1415927f, 180},
        {rad_grad, "rad_grad", FLT_MAX, std::numeric_limits<float>::infinity()},  // beyond a float
    };
    for (const Case& c : cases) EXPECT_EQ(bits(c.f(c.in)), bits(c.out)) << c.name << "(" << c.in << ")";
}

TEST(Angles, DegreesSurviveTheRoundTrip) {
    for (float a : {1.0f, 30.0f, 45.0f, 90.0f, 180.0f}) EXPECT_EQ(bits(rad_grad(grad_rad(a))), bits(a)) << a;
}

TEST(Distance, BitForBit) {
    struct Case {
        float x1, y1, h1, x2, y2, h2, d;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0, 0, 0, 3, 4, 12, 13},
        {3, 4, 12, 0, 0, 0, 13},
        {1.5f, -2, 7, 1.5f, -2, 7, 0},          // equal points
        {-3, 0, 0, 0, 4, 0, 5},
        {3e38f, 0, 0, 0, 0, 0, 3e38f},          // squares far past a float stay exact
        {1e-30f, 0, 0, 0, 0, 0, 1e-30f},        // and squares far below one
        {-3e38f, -3e38f, -3e38f, 3e38f, 3e38f, 3e38f, inf},  // a distance beyond a float
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bits(distanza(c.x1, c.y1, c.h1, c.x2, c.y2, c.h2)), bits(c.d))
            << "(" << c.x1 << ", " << c.y1 << ", " << c.h1 << ") to (" << c.x2 << ", " << c.y2 << ", " << c.h2 << ")";
    }
}

TEST(Rotation, BitForBit) {
    struct Case {
        float x, y, x0, y0, angle, x1, y1;
    };
    const Case cases[] = {
        {20, 10, 10, 10, 90, 10, 20},  // right of the centre ends below it on the screen
        {1, 0, 0, 0, 90, -0x1.777a5cp-25f, 1},           // -4.371139e-08: the float cosine of the float angle
        {1, 0, 0, 0, 180, -1, -0x1.777a5cp-24f},         // -8.742278e-08
        {1, 0, 0, 0, -90, -0x1.777a5cp-25f, -1},
        {5.5f, -3.25f, 2, 1, 0, 5.5f, -3.25f},           // no turn
        {2, 1, 2, 1, 37, 2, 1},                          // the centre never moves
        {-7.5f, 3, -7.5f, 3, 123.4f, -7.5f, 3},
        {2.59f, 7.91f, 3.5f, -1.75f, 7.5f, 0x1.563f36p+0f, 0x1.ed595ap+2f},
        // A point far from its centre: the differences are not floats, and x1 shows it.
        {0x1.312d02p+23f, 0x1.c9c37cp+24f, 1.5f, -1.125f, 4.5f, 0x1.d0cea6p+22f, 0x1.d4530ap+24f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotax(" << c.x << ", " << c.y << ", " << c.x0 << ", " << c.y0 << ", "
                                          << c.angle << ")");
        float x1 = 99, y1 = 99;
        rotax(c.x, c.y, c.x0, c.y0, c.angle, x1, y1);
        EXPECT_EQ(bits(x1), bits(c.x1)) << x1;
        EXPECT_EQ(bits(y1), bits(c.y1)) << y1;
    }
}

TEST(Rotation, ExtendedIntermediatesDifferFromFloatOnesHere) {
    // The last case above, each step rounded to float instead.
    const float angolo = grad_rad(7.5f);
    const float c = static_cast<float>(std::cos(static_cast<double>(angolo)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angolo)));
    volatile float dx = 2.59f - 3.5f, dy = 7.91f + 1.75f;
    volatile float p = dx * s, q = dy * c;
    volatile float sum = p + q;
    volatile float y = sum + -1.75f;
    EXPECT_EQ(bits(y), bits(0x1.ed5958p+2f));
    float x1, y1;
    rotax(2.59f, 7.91f, 3.5f, -1.75f, 7.5f, x1, y1);
    EXPECT_NE(bits(y1), bits(y));
}

TEST(Rotation, AliasedArguments) {
    // The point's own variables as the outputs: rotated in place.
    float px = 1, py = 0;
    rotax(px, py, 0, 0, 90, px, py);
    EXPECT_EQ(bits(px), bits(-0x1.777a5cp-25f));
    EXPECT_EQ(bits(py), bits(1.0f));
    // One variable for both outputs: x is written first, so it ends holding y.
    struct Case {
        float x, y, x0, y0, angle, kept;
    };
    const Case cases[] = {{1, 0, 0, 0, 90, 1}, {20, 10, 10, 10, 90, 20}, {1, 0, 0, 0, 180, -0x1.777a5cp-24f}};
    for (const Case& c : cases) {
        float v = 99;
        rotax(c.x, c.y, c.x0, c.y0, c.angle, v, v);
        EXPECT_EQ(bits(v), bits(c.kept)) << c.x << ", " << c.y << " by " << c.angle;
    }
}

}  // namespace
