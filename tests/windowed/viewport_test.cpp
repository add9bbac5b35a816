// Pointer mapping through the integer scale and the letterbox.
#include <gtest/gtest.h>

#include <string>

#include "platform/windowed/viewport.h"

namespace {

struct FitCase {
    const char* name;
    int ww, wh, dw, dh;
    int scale, x0, y0;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, LargestWholeScaleCentred) {
    const FitCase& c = GetParam();
    const Viewport v = fit_viewport(c.ww, c.wh, c.dw, c.dh);
    EXPECT_EQ(v.scale, c.scale);
    EXPECT_EQ(v.x0, c.x0);
    EXPECT_EQ(v.y0, c.y0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Fit,
    ::testing::Values(FitCase{"exact_1x", 640, 480, 640, 480, 1, 0, 0},
                      FitCase{"exact_2x", 1280, 960, 1280, 960, 2, 0, 0},
                      FitCase{"full_hd_fullscreen", 1920, 1080, 1920, 1080, 2, 320, 60},
                      FitCase{"one_short_of_2x", 1279, 960, 1279, 960, 1, 319, 240},
                      FitCase{"tall_window", 700, 1500, 700, 1500, 1, 30, 510},
                      FitCase{"hidpi_window_1x_drawable_2x", 640, 480, 1280, 960, 2, 0, 0},
                      FitCase{"smaller_than_screen", 320, 200, 320, 200, 1, -160, -140},
                      FitCase{"degenerate_zero", 0, 0, 0, 0, 1, -319, -239}),
    [](const auto& p) { return std::string(p.param.name); });

struct MapCase {
    const char* name;
    int ww, wh, dw, dh;  // window points and drawable pixels
    int wx, wy;          // pointer in window points
    int sx, sy;          // screen pixel the driver sees
};

class Map : public ::testing::TestWithParam<MapCase> {};

TEST_P(Map, FlooredAndClampedIntoTheScreen) {
    const MapCase& c = GetParam();
    const Viewport v = fit_viewport(c.ww, c.wh, c.dw, c.dh);
    int sx = -1, sy = -1;
    pointer_to_screen(v, c.wx, c.wy, &sx, &sy);
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Map,
    ::testing::Values(
        MapCase{"origin_1x", 640, 480, 640, 480, 0, 0, 0, 0},
        MapCase{"last_pixel_1x", 640, 480, 640, 480, 639, 479, 639, 479},
        MapCase{"2x_floors_not_rounds", 1280, 960, 1280, 960, 1279, 959, 639, 479},
        MapCase{"2x_odd_point", 1280, 960, 1280, 960, 201, 3, 100, 1},
        MapCase{"3x_inside_a_block", 1920, 1440, 1920, 1440, 5, 8, 1, 2},
        // The letterbox of a 1920 x 1080 window at 2x: 320 columns left, 60 rows above.
        MapCase{"letterbox_first_image_pixel", 1920, 1080, 1920, 1080, 320, 60, 0, 0},
        MapCase{"letterbox_left_bar_clamps", 1920, 1080, 1920, 1080, 10, 500, 0, 220},
        MapCase{"letterbox_one_left_of_image", 1920, 1080, 1920, 1080, 319, 59, 0, 0},
        MapCase{"letterbox_right_bar_clamps", 1920, 1080, 1920, 1080, 1900, 1079, 639, 479},
        MapCase{"letterbox_last_image_pixel", 1920, 1080, 1920, 1080, 1599, 1019, 639, 479},
        // While a button is held SDL reports positions outside the window.
        MapCase{"outside_negative", 1280, 960, 1280, 960, -50, -1, 0, 0},
        MapCase{"outside_far", 1280, 960, 1280, 960, 100000, 100000, 639, 479},
        MapCase{"outside_extreme", 1280, 960, 1280, 960, -2147483647, 2147483647, 0, 479},
        // HiDPI: 640 x 480 points are 1280 x 960 pixels.
        MapCase{"hidpi_middle", 640, 480, 1280, 960, 320, 240, 320, 240},
        MapCase{"hidpi_last", 640, 480, 1280, 960, 639, 479, 639, 479},
        // A window narrower than the screen shows its middle.
        MapCase{"small_window", 320, 200, 320, 200, 0, 0, 160, 140},
        // A small window on a 1.5x display: 320 x 200 points, 480 x 300 pixels, the image 80
        // columns and 90 rows beyond its left and top edges. A drag left of or above the window
        // still lands on the screen, so a point there must floor (-1.5 pixels is pixel -2), not
        // truncate toward the window.
        MapCase{"hidpi_small_window_left_of_it", 320, 200, 480, 300, -1, -1, 78, 88},
        MapCase{"hidpi_small_window_far_left", 320, 200, 480, 300, -53, 10, 0, 105},
        MapCase{"hidpi_small_window_just_inside", 320, 200, 480, 300, 1, 1, 81, 91}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Map, WarpLandsBackOnTheSamePixel) {
    const int sizes[][4] = {{640, 480, 640, 480},     {1280, 960, 1280, 960}, {1920, 1080, 1920, 1080},
                            {1000, 700, 1000, 700},   {640, 480, 1280, 960},  {1300, 1000, 2600, 2000},
                            {2560, 1440, 2560, 1440}};
    for (const auto& s : sizes) {
        const Viewport v = fit_viewport(s[0], s[1], s[2], s[3]);
        for (int sx : {0, 1, 100, 319, 638, 639})
            for (int sy : {0, 1, 100, 239, 478, 479}) {
                int wx, wy, bx, by;
                screen_to_pointer(v, sx, sy, &wx, &wy);
                pointer_to_screen(v, wx, wy, &bx, &by);
                ASSERT_EQ(bx, sx) << s[0] << "x" << s[1] << " drawable " << s[2] << " at " << sx;
                ASSERT_EQ(by, sy) << s[0] << "x" << s[1] << " drawable " << s[2] << " at " << sy;
            }
    }
}

// The warp's way back floors as well: the screen's first column of that small window lies 53 1/3
// points left of it.
TEST(Map, PointOverAPixelOffTheWindowFloors) {
    const Viewport v = fit_viewport(320, 200, 480, 300);
    int wx, wy;
    screen_to_pointer(v, 0, 0, &wx, &wy);
    EXPECT_EQ(wx, -54);
    EXPECT_EQ(wy, -60);
}

TEST(Fit, StartScaleFromTheUsableDesktop) {
    EXPECT_EQ(fit_scale(1920, 1080), 2);
    EXPECT_EQ(fit_scale(1920, 1040), 2);  // a panel takes some rows
    EXPECT_EQ(fit_scale(1280, 1024), 2);
    EXPECT_EQ(fit_scale(1024, 768), 1);
    EXPECT_EQ(fit_scale(3840, 2160), 4);
    EXPECT_EQ(fit_scale(800, 400), 1);  // never below 1
}

}  // namespace
